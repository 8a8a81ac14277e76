/*
 * Turns a frame's quads into triangles and draws them in few calls. begin sets the placement and
 * empties the queues; add cuts out a quad's hidden part and passes what remains to queue, which
 * keeps each piece's bounds in pieces_ and its six vertices in queued_. flush groups the pieces
 * into runs, copies their vertices in run order and makes one draw call a run. init must have
 * succeeded before flush, and pieces_ and queued_ must be cleared together, as each piece holds an
 * offset into queued_.
 */
#include "desktop/canvas_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace desk {

namespace {

// Pixel rows count down from the top while clip y points up, hence the flipped second term: in a
// viewport 200 pixels high, row 50 lands at 1 - 50 / 200 * 2 = 0.5.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec2 a_half;
layout(location = 3) in vec2 a_uv;
layout(location = 4) in vec4 a_color;
layout(location = 5) in vec2 a_shape;  // corner radius, fill
uniform vec2 u_origin;
uniform float u_scale;
uniform vec2 u_viewport;
out vec2 v_local;
out vec2 v_half;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_shape;
void main() {
  vec2 px = u_origin + a_pos * u_scale;
  gl_Position = vec4(px.x / u_viewport.x * 2.0 - 1.0, 1.0 - px.y / u_viewport.y * 2.0, 0.0, 1.0);
  v_local = a_local;
  v_half = a_half;
  v_uv = a_uv;
  v_color = a_color;
  v_shape = a_shape;
}
)";

// FILL (defined before this source) is the quad's Fill: each is a program of its own,
// as a software rasteriser runs every side of a branch for every pixel.
const char* kFragment = R"(
precision highp float;
in vec2 v_local;
in vec2 v_half;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_shape;
uniform sampler2D u_tex;
out vec4 frag;
float rounded_box(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
  vec4 c = v_color;
  float radius = v_shape.x;
#if FILL == 1
  // A text: the letters over what lies under them (v_local: its grey and opacity).
  vec2 cover = texture(u_tex, v_uv).rg;
  float face = c.a * cover.r;
  float under = c.a * v_local.y * cover.g * (1.0 - face);
  c.a = face + under;
  c.rgb = (c.rgb * face + vec3(v_local.x) * under) / max(c.a, 1e-4);
#elif FILL == 3
  // Shadow: the quad is the box grown by the blur; fade across the blur.
  float blur = max(v_uv.y, 1.0);
  float d = rounded_box(v_local, v_half - blur, radius);
  c.a *= 1.0 - smoothstep(-blur, blur, d);
#else
  float d = rounded_box(v_local, v_half, radius);
  float aa = max(fwidth(d), 1e-3);
  c.a *= clamp(0.5 - d / aa, 0.0, 1.0);
  // The face inside the rim (all of it without one).
  float rim = v_uv.y;
  vec2 face = v_half - rim;
  // Lit from above: brighter at the top edge, darker at the bottom.
  c.rgb *= 1.0 - v_uv.x * 0.5 * v_local.y / max(face.y, 1.0);
#if FILL == 2
  float stripe = step(0.5, fract((v_local.x + v_local.y) / 36.0));
  c.rgb *= mix(0.82, 1.0, stripe);
#endif
  float di = rounded_box(v_local, face, max(radius - rim, 0.0));
  float inside = rim > 0.0 ? clamp(0.5 - di / max(fwidth(di), 1e-3), 0.0, 1.0) : 1.0;
  c.rgb = mix(v_color.rgb * 0.5, c.rgb, inside);
#endif
  frag = c;
}
)";

}  // namespace

// On failure the programs already built keep their ids, so destroy can still delete them.
bool CanvasPainter::init(std::string& error) {
  for (int fill = 0; fill < kFills; ++fill) {
    // GLSL wants the version line before everything else, so the define goes between it and the
    // shared body.
    const std::string source = "#version 300 es\n#define FILL " + std::to_string(fill) + "\n" + kFragment;
    Program& p = programs_[fill];
    p.id = build_program(kVertex, source.c_str(), error);
    if (!p.id) return false;
    p.origin = glGetUniformLocation(p.id, "u_origin");
    p.scale = glGetUniformLocation(p.id, "u_scale");
    p.viewport = glGetUniformLocation(p.id, "u_viewport");
    p.tex = glGetUniformLocation(p.id, "u_tex");
  }
  va_ = make_vertex_array({2, 2, 2, 2, 4, 2});  // kStride floats: see the vertex shader's inputs
  glBindVertexArray(0);
  const unsigned char white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter reads mipmaps, and this texture has none: without this line it
  // would count as incomplete and not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

// Ids go back to 0 once deleted, so a second call deletes nothing.
void CanvasPainter::destroy() {
  va_.destroy();
  if (white_) glDeleteTextures(1, &white_);
  for (Program& p : programs_)
    if (p.id) glDeleteProgram(p.id), p.id = 0;
  white_ = 0;
}

void CanvasPainter::begin(glm::ivec2 drawable, const Letterbox& box) {
  // At least one pixel each way, as the vertex shader divides by the viewport.
  drawable_ = glm::max(drawable, glm::ivec2(1));
  box_ = box;
  pieces_.clear();
  queued_.clear();
}

// The rounding is done in window pixels, between the two conversions, because a whole canvas unit
// need not be a whole pixel once the box is scaled.
glm::vec2 CanvasPainter::snap(glm::vec2 canvas_point) const {
  return box_.to_canvas(glm::round(box_.to_window(canvas_point)));
}

void CanvasPainter::add(const Quad& q) {
  // Shadows reach out by their blur; everything else covers its rectangle.
  const float grow = q.fill == Fill::Shadow ? q.blur : 0.0f;
  const glm::vec2 lo = q.rect.min - grow, hi = q.rect.max + grow;
  // The hidden part clipped to the quad. If it is empty or lies wholly outside, the clipped
  // corners meet or cross and the quad is queued in one piece.
  const glm::vec2 cut_lo = glm::max(q.hidden.min, lo), cut_hi = glm::min(q.hidden.max, hi);
  if (cut_hi.x <= cut_lo.x || cut_hi.y <= cut_lo.y) {
    queue(q, lo, hi);
    return;
  }
  // Around the hidden part: the strips above and below it, the whole quad wide, and
  // those left and right of it.
  queue(q, lo, {hi.x, cut_lo.y});
  // For a quad from 0 to 100 both ways with 20 to 80 hidden, the strips are 100 by 20 above and
  // below and 20 by 60 at either side. They share edges but no area, so a translucent quad is not
  // blended twice anywhere.
  queue(q, {lo.x, cut_hi.y}, hi);
  queue(q, {lo.x, cut_lo.y}, {cut_lo.x, cut_hi.y});
  queue(q, {cut_hi.x, cut_lo.y}, {hi.x, cut_hi.y});
}

// One piece [from, to] of the quad `q`: its corners carry what the whole quad's would,
// so the fill's shape and shading are the whole quad's.
void CanvasPainter::queue(const Quad& q, glm::vec2 from, glm::vec2 to) {
  // Where the hidden part reaches an edge of the quad, the strip on that side has no area and is
  // dropped here.
  if (to.x <= from.x || to.y <= from.y) return;
  const float grow = q.fill == Fill::Shadow ? q.blur : 0.0f;
  const glm::vec2 lo = q.rect.min - grow, hi = q.rect.max + grow;
  const glm::vec2 centre = (q.rect.min + q.rect.max) * 0.5f;
  const glm::vec2 half = (hi - lo) * 0.5f;
  // A radius beyond half the shorter side is cut to it: a solid quad of 100 by 20 with radius 30
  // gets 10, which makes its ends half circles.
  const float radius = std::fmin(q.radius, std::fmin(half.x, half.y));
  // These two travel in the texture coordinate's place for untextured fills; the fragment shader
  // reads them back as v_uv.x and v_uv.y.
  const float a = q.fill == Fill::Shadow ? 0.0f : q.shade;
  const float b = q.fill == Fill::Shadow ? q.blur : q.rim;
  const bool textured = q.fill == Fill::Texture;
  // Must come before the corners are added: the size of queued_ is at this point the offset of the
  // piece's first float.
  pieces_.push_back({q.fill, textured ? q.texture : 0, {from, to}, queued_.size()});
  auto corner = [&](float x, float y) {
    // A text has no use for a local position, so its slot carries the grey and opacity of the
    // layer below. They are the same at every corner, so interpolation leaves them unchanged.
    const glm::vec2 local = textured ? q.under : glm::vec2(x - centre.x, y - centre.y);
    // How far the corner lies across the whole quad, not the piece: one a quarter of the way in
    // gets the texture coordinate a quarter of the way along, so a cut text keeps its letters in
    // place.
    const glm::vec2 across = (glm::vec2(x, y) - lo) / glm::max(hi - lo, glm::vec2(1e-6f));
    const glm::vec2 uv = glm::mix(glm::vec2(q.uv.x, q.uv.y), glm::vec2(q.uv.z, q.uv.w), across);
    queued_.insert(queued_.end(), {x, y, local.x, local.y, half.x, half.y, textured ? uv.x : a, textured ? uv.y : b,
                                   q.color.r, q.color.g, q.color.b, q.color.a, radius, static_cast<float>(q.fill)});
  };
  corner(from.x, from.y);
  corner(to.x, from.y);
  corner(to.x, to.y);
  corner(from.x, from.y);
  corner(to.x, to.y);
  corner(from.x, to.y);
}

void CanvasPainter::flush() {
  draws_ = 0;
  if (pieces_.empty()) return;
  // Each piece joins the earliest run of its fill and texture that nothing it overlaps
  // comes after; otherwise it starts a run of its own at the end.
  struct Run {
    Fill fill;
    GLuint texture;
    std::vector<std::size_t> pieces;
  };
  std::vector<Run> runs;
  // The comparisons are strict, so pieces that only touch, such as the strips of one cut quad, do
  // not hold each other back.
  const auto overlap = [](const eng::Rect& p, const eng::Rect& q) {
    return p.min.x < q.max.x && q.min.x < p.max.x && p.min.y < q.max.y && q.min.y < p.max.y;
  };
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const Piece& piece = pieces_[i];
    std::size_t into = runs.size();
    // Walks back from the newest run, noting each match, and stops at the first run that holds
    // something under this piece. The match is tested before the overlap, since joining the
    // overlapped run itself still draws the piece later. With a solid A, a text B on it and a
    // solid C clear of B, C passes B and joins A: two draws, not three. Were C over B, it would
    // start a third run.
    for (std::size_t r = runs.size(); r-- > 0;) {
      if (runs[r].fill == piece.fill && runs[r].texture == piece.texture) into = r;
      const auto& in_run = runs[r].pieces;
      if (std::any_of(in_run.begin(), in_run.end(), [&](std::size_t j) { return overlap(pieces_[j].bounds, piece.bounds); }))
        break;
    }
    if (into == runs.size()) runs.push_back({piece.fill, piece.texture, {}});
    runs[into].pieces.push_back(i);
  }
  constexpr std::size_t kPieceFloats = 6 * kStride;
  vertices_.clear();
  for (const Run& run : runs)
    for (std::size_t j : run.pieces) {
      // A piece's 84 floats (6 vertices of 14) are copied whole, so its triangles stay together
      // and each run ends up contiguous in the buffer.
      const auto from = queued_.begin() + static_cast<std::ptrdiff_t>(pieces_[j].first);
      vertices_.insert(vertices_.end(), from, from + kPieceFloats);
    }
  glBindVertexArray(va_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, va_.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  // Uniform values belong to their program and outlast a switch to another, so each program needs
  // the placement just once a flush.
  bool placed[kFills] = {};
  int used = -1;
  // 0 stands for nothing bound yet: what the texture unit held before is unknown, so the first run
  // has to bind its own.
  GLuint bound = 0;
  GLint first = 0;
  for (const Run& run : runs) {
    const int fill = static_cast<int>(run.fill);
    const Program& p = programs_[fill];
    if (fill != used) {
      glUseProgram(p.id);
      used = fill;
      if (!placed[fill]) {
        glUniform2f(p.origin, box_.origin.x, box_.origin.y);
        glUniform1f(p.scale, box_.scale);
        glUniform2f(p.viewport, static_cast<float>(drawable_.x), static_cast<float>(drawable_.y));
        glUniform1i(p.tex, 0);
        placed[fill] = true;
      }
    }
    const GLuint texture = run.texture ? run.texture : white_;
    if (texture != bound) glBindTexture(GL_TEXTURE_2D, bound = texture);
    const auto count = static_cast<GLsizei>(run.pieces.size() * 6);
    glDrawArrays(GL_TRIANGLES, first, count);
    // Counted in vertices, as glDrawArrays expects, not in floats.
    first += count;
    ++draws_;
  }
  glBindVertexArray(0);
  pieces_.clear();
  queued_.clear();
}

}  // namespace desk
