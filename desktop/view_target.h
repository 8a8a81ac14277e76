#pragma once
// The 3D view's own framebuffer when it is drawn at fewer pixels than the window, or
// multisampled: drawn into here, then filtered up into the window's framebuffer,
// under the canvas, which keeps the window's full resolution.

#include <glm/glm.hpp>

#include "desktop/gl.h"

namespace desk {

class ViewTarget {
 public:
  /// Binds a framebuffer of `size` pixels with depth, `samples` per pixel (1: plain).
  /// Remade only when the size or the samples change.
  void begin(glm::ivec2 size, int samples);
  /// Puts the picture over the whole of `target` (`target_size` pixels), filtered,
  /// and leaves `target` bound.
  void end(GLuint target, glm::ivec2 target_size);
  void destroy();

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  GLuint resolved_fbo_ = 0, resolved_color_ = 0;  // a multisampled picture, resolved before it is scaled
  glm::ivec2 size_{0};
  int samples_ = 0;
};

}  // namespace desk
