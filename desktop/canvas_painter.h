#pragma once
// Batched 2D drawing in the canvas's reference pixels: rounded rectangles with soft
// edges, soft shadows, striped patterns and texts with their shadows. A frame's quads
// collect until flush, which sorts them into as few runs of one fill (a program each)
// and one texture as their overlaps allow (a quad moves before another only where the
// two do not overlap, so the picture is the one drawn in order) and sends them in one
// vertex buffer: a software rasteriser pays for every change of program or texture.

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
    /// Texture: the part of the texture the quad shows (an atlas's entry), u0 v0 u1 v1.
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    /// Where nothing of this quad would show (an opaque face drawn over it next): left
    /// out, as fragments no one sees. Empty: the whole quad.
    eng::Rect hidden{};
  };

  bool init(std::string& error);
  void destroy();

  /// Starts a frame drawn into a `drawable` of pixels, the canvas placed by `box`.
  void begin(glm::ivec2 drawable, const Letterbox& box);
  void add(const Quad& q);
  /// Sends everything queued since begin (or the last flush).
  void flush();
  /// Draw calls the last flush made (one a run of one fill and one texture).
  int draws() const { return draws_; }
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
  /// A queued piece of a quad: its fill, texture and bounds, and its six vertices.
  struct Piece {
    Fill fill;
    GLuint texture;  // 0: none needed
    eng::Rect bounds;
    std::size_t first;  // in queued_, floats
  };
  void queue(const Quad& q, glm::vec2 lo, glm::vec2 hi);
  Program programs_[kFills];
  VertexArray va_;
  GLuint white_ = 0;
  std::vector<Piece> pieces_;
  std::vector<float> queued_;    // the pieces' vertices, as added
  std::vector<float> vertices_;  // the same, in the order drawn
  int draws_ = 0;
  glm::ivec2 drawable_{1};
  Letterbox box_;
};

}  // namespace desk
