#include "desktop/canvas_painter.h"

#include <cmath>
#include <string>

namespace desk {

namespace {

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

bool CanvasPainter::init(std::string& error) {
  for (int fill = 0; fill < kFills; ++fill) {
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
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

void CanvasPainter::destroy() {
  va_.destroy();
  if (white_) glDeleteTextures(1, &white_);
  for (Program& p : programs_)
    if (p.id) glDeleteProgram(p.id), p.id = 0;
  white_ = 0;
}

void CanvasPainter::begin(glm::ivec2 drawable, const Letterbox& box) {
  drawable_ = glm::max(drawable, glm::ivec2(1));
  box_ = box;
  vertices_.clear();
  bound_ = 0;
}

glm::vec2 CanvasPainter::snap(glm::vec2 canvas_point) const {
  return box_.to_canvas(glm::round(box_.to_window(canvas_point)));
}

void CanvasPainter::add(const Quad& q) {
  const GLuint needed = q.fill == Fill::Texture ? q.texture : 0;
  if (!vertices_.empty() && q.fill != fill_) flush();
  fill_ = q.fill;
  if (needed && bound_ && needed != bound_) flush();
  if (needed) bound_ = needed;

  // Shadows reach out by their blur; everything else covers its rectangle.
  const float grow = q.fill == Fill::Shadow ? q.blur : 0.0f;
  const glm::vec2 lo = q.rect.min - grow, hi = q.rect.max + grow;
  const glm::vec2 centre = (q.rect.min + q.rect.max) * 0.5f;
  const glm::vec2 half = (hi - lo) * 0.5f;
  const float radius = std::fmin(q.radius, std::fmin(half.x, half.y));
  const float a = q.fill == Fill::Shadow ? 0.0f : q.shade;
  const float b = q.fill == Fill::Shadow ? q.blur : q.rim;
  auto corner = [&](float x, float y, float u, float v) {
    const bool textured = q.fill == Fill::Texture;
    const glm::vec2 local = textured ? q.under : glm::vec2(x - centre.x, y - centre.y);
    vertices_.insert(vertices_.end(), {x, y, local.x, local.y, half.x, half.y, textured ? u : a,
                                       textured ? v : b, q.color.r, q.color.g, q.color.b, q.color.a, radius,
                                       static_cast<float>(q.fill)});
  };
  corner(lo.x, lo.y, 0, 0);
  corner(hi.x, lo.y, 1, 0);
  corner(hi.x, hi.y, 1, 1);
  corner(lo.x, lo.y, 0, 0);
  corner(hi.x, hi.y, 1, 1);
  corner(lo.x, hi.y, 0, 1);
}

void CanvasPainter::flush() {
  if (vertices_.empty()) return;
  const Program& p = programs_[static_cast<int>(fill_)];
  glUseProgram(p.id);
  glUniform2f(p.origin, box_.origin.x, box_.origin.y);
  glUniform1f(p.scale, box_.scale);
  glUniform2f(p.viewport, static_cast<float>(drawable_.x), static_cast<float>(drawable_.y));
  glUniform1i(p.tex, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, bound_ ? bound_ : white_);
  glBindVertexArray(va_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, va_.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kStride));
  glBindVertexArray(0);
  vertices_.clear();
  bound_ = 0;
}

}  // namespace desk
