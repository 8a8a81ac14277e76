#pragma once
// The 3D view's own framebuffer when it is drawn at fewer pixels than the window, or
// multisampled: drawn into here, then filtered up into the window's framebuffer,
// under the canvas, which keeps the window's full resolution. The picture goes up as
// one textured triangle rather than a scaled blit, which a software rasteriser does
// dearer: on two cores a fight's frame at 0.6 takes about a tenth less.

#include <string>

#include <glm/glm.hpp>

#include "desktop/gl.h"

namespace desk {

class ViewTarget {
 public:
  /// Builds the program that draws the picture up; false with the reason in `error`.
  bool init(std::string& error);
  /// Binds a framebuffer of `size` pixels with depth, `samples` per pixel (1: plain).
  /// Remade only when the size or the samples change.
  void begin(glm::ivec2 size, int samples);
  /// Puts the picture over the whole of `target` (`target_size` pixels), filtered,
  /// and leaves `target` bound with the viewport over all of it.
  void end(GLuint target, glm::ivec2 target_size);
  void destroy();

 private:
  void forget_target();
  GLuint program_ = 0;
  VertexArray triangle_;  // no buffers: the vertex shader makes its corners
  GLuint fbo_ = 0, depth_ = 0;
  GLuint color_ = 0;  // a texture; a renderbuffer when multisampled
  GLuint resolved_fbo_ = 0, resolved_color_ = 0;  // a multisampled picture, resolved into a texture before it is scaled
  glm::ivec2 size_{0};
  int samples_ = 0;
};

}  // namespace desk
