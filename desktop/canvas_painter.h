#pragma once
// Batched 2D drawing in the canvas's reference pixels: rounded rectangles with soft
// edges, soft shadows, striped patterns and texts with their shadows. Quads collect into
// one vertex buffer and go out in a draw call for each run of one fill (a program
// each) and one texture.

#include <vector>

#include <glm/glm.hpp>

#include "desktop/gl.h"
#include "desktop/letterbox.h"
#include "engine/ui/widgets.h"

namespace desk {

class CanvasPainter {
 public:
  enum class Fill { Solid = 0, Texture = 1, Stripes = 2, Shadow = 3 };
  struct Quad {
    eng::Rect rect;
    glm::vec4 color{1.0f};
    float radius = 0.0f;  ///< corner radius, reference pixels
    Fill fill = Fill::Solid;
    float shade = 0.0f;   ///< top-to-bottom light falloff (Solid, Stripes)
    float blur = 0.0f;    ///< edge softness (Shadow)
    GLuint texture = 0;   ///< Texture (a TextCache one: letters in red, what lies under them in green)
    /// Texture: the grey and the opacity (times the colour's) of what lies under the
    /// letters.
    glm::vec2 under{0.0f};
    /// Solid, Stripes: a border this wide inside `rect`, the face's colour at half
    /// brightness and unshaded: one layer where a rim under a face would be two.
    float rim = 0.0f;
  };

  bool init(std::string& error);
  void destroy();

  /// Starts a frame drawn into a `drawable` of pixels, the canvas placed by `box`.
  void begin(glm::ivec2 drawable, const Letterbox& box);
  void add(const Quad& q);
  /// Sends everything queued since begin (or the last flush).
  void flush();
  const Letterbox& letterbox() const { return box_; }
  /// Rounds a canvas point to the nearest drawable pixel, for crisp text.
  glm::vec2 snap(glm::vec2 canvas_point) const;

 private:
  static constexpr int kStride = 14;
  static constexpr int kFills = 4;
  struct Program {
    GLuint id = 0;
    GLint origin = -1, scale = -1, viewport = -1, tex = -1;
  };
  Program programs_[kFills];
  Fill fill_ = Fill::Solid;  // of the queued quads
  VertexArray va_;
  GLuint white_ = 0;
  GLuint bound_ = 0;  // texture of the queued quads; 0: none needed yet
  std::vector<float> vertices_;
  glm::ivec2 drawable_{1};
  Letterbox box_;
};

}  // namespace desk
