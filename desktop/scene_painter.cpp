#include "desktop/scene_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "desktop/camera_view.h"
#include "desktop/mesh_data.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/visual.h"
#include "engine/ui/widgets.h"

namespace desk {

namespace {

const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_view_proj;
uniform mat4 u_model;
uniform mat3 u_normal;
uniform mat4 u_light_view_proj;
uniform float u_normal_offset;  // world units: about two texels of the light's map
uniform vec3 u_eye;
uniform vec2 u_fog;             // start, end distance
out vec3 v_world;
out vec3 v_normal;
out vec4 v_light;
out float v_fog;
out vec3 v_local;
invariant gl_Position;  // the depth pass must land on exactly the same depths
void main() {
  v_local = a_pos;
  vec4 world = u_model * vec4(a_pos, 1.0);
  v_fog = clamp((length(u_eye - world.xyz) - u_fog.x) / (u_fog.y - u_fog.x), 0.0, 1.0);
  v_world = world.xyz;
  v_normal = u_normal * a_normal;
  // Looked up a little off the surface, so a face does not shadow itself.
  v_light = u_light_view_proj * vec4(world.xyz + normalize(v_normal) * u_normal_offset, 1.0);
  gl_Position = u_view_proj * world;
}
)";

const char* kLitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 v_world;
in vec3 v_normal;
in vec4 v_light;
in float v_fog;
in vec3 v_local;
uniform sampler2DShadow u_shadow;
uniform float u_shadow_texel;
uniform vec4 u_color;
uniform float u_emissive;
uniform float u_flash;
uniform float u_shine;
// PATTERN (defined before this source) picks the surface: 0 plain, 1 ring logo,
// 2 crowd. Each is a program of its own: a software rasteriser runs both sides of
// a branch.
uniform vec4 u_accent;
uniform float u_time;
uniform vec3 u_light;        // towards the light
uniform vec3 u_light_color;
uniform vec3 u_sky;
uniform vec3 u_ground;
uniform vec3 u_eye;
uniform vec3 u_fog_color;
out vec4 frag;
// The light's depth map, compared through its 2 x 2 filter: 1 lit, 0 in shadow. One
// tap: a software rasteriser pays for every texture read.
float sunlight(float facing) {
  vec3 p = v_light.xyz / v_light.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  p.z -= u_shadow_texel * 0.5 * (1.0 + 2.0 * (1.0 - facing));
  return texture(u_shadow, p);
}
#if PATTERN == 1
// The mat's own paint: a border near the ropes and a ring logo in the middle.
vec3 ring_logo(vec3 base) {
  if (v_local.y < 0.49) return base;
  vec2 p = v_local.xz;
  float edge = max(abs(p.x), abs(p.y));
  float d = length(p);
  float ink = step(0.455, edge) * step(edge, 0.475);
  ink = max(ink, step(0.15, d) * step(d, 0.165));
  ink = max(ink, step(0.115, d) * step(d, 0.122));
  // A bolt across the logo: two slanted bars.
  float bolt = step(abs(p.y + (p.x - 0.02) * 1.8), 0.02) * step(abs(p.x), 0.06);
  ink = max(ink, bolt * step(d, 0.11));
  vec3 inner = mix(base, u_accent.rgb, 0.18 * step(d, 0.15));
  // The four lamps over the ring pool their light on it.
  vec2 q = abs(p) - vec2(0.17, 0.37);
  float pool = exp(-dot(q, q) * 60.0);
  return mix(inner, u_accent.rgb, ink) * (1.0 + 0.35 * pool);
}
#endif
#if PATTERN == 2
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
// Rows of fans on the stands, each bobbing to its own beat.
vec3 crowd(vec3 base, vec3 n) {
  if (abs(n.y) > 0.5) return base;  // the tops of the tiers are bare seats
  vec2 at = vec2(v_world.x + v_world.z, v_world.y) / vec2(0.55, 0.6);
  vec2 cell = floor(at);
  vec2 f = fract(at);
  float r = hash(cell);
  float bob = 0.08 * max(0.0, sin(u_time * (3.0 + 4.0 * r) + r * 30.0));
  vec3 shirt = 0.35 + 0.5 * vec3(hash(cell + 1.7), hash(cell + 3.1), hash(cell + 5.3));
  vec3 c = base;
  if (r > 0.2) {
    float body = step(abs(f.x - 0.5), 0.3) * step(f.y, 0.45 + bob);
    float head = step(length(f - vec2(0.5, 0.62 + bob)), 0.17);
    c = mix(c, shirt, body);
    c = mix(c, vec3(0.55, 0.4, 0.32) * (0.7 + 0.6 * hash(cell + 9.0)), head);
  }
  return c;
}
#endif
void main() {
  vec3 n = normalize(v_normal);
#if PATTERN == 2
  // The stands lie far off in the dark: no sun, no shadow, no highlight.
  vec3 fans = crowd(u_color.rgb, n) * (mix(u_ground, u_sky, n.y * 0.5 + 0.5) + 0.25);
  frag = vec4(mix(fans, u_fog_color, v_fog), 1.0);
#else
  vec3 to_eye = normalize(u_eye - v_world);
  float facing = dot(n, u_light);
  float sun = facing > 0.0 ? sunlight(facing) : 0.0;
  float diffuse = max(facing, 0.0) * sun;
  float s = max(dot(n, normalize(u_light + to_eye)), 0.0);
  s *= s; s *= s; s *= s; s *= s; s *= s;  // to the 32nd
  float spec = s * u_shine * sun;
  vec3 ambient = mix(u_ground, u_sky, n.y * 0.5 + 0.5);
  float r = 1.0 - max(dot(n, to_eye), 0.0);
  float rim = r * r * r * (0.2 + 0.4 * u_shine);
  vec3 paint = u_color.rgb;
#if PATTERN == 1
  paint = ring_logo(paint);
#endif
  vec3 lit = paint * (ambient + u_light_color * diffuse) + u_light_color * spec + u_sky * rim;
  // Highlights roll off instead of clipping, so a bright ring mat keeps its shading.
  vec3 over = max(lit - 0.75, 0.0);
  lit = min(lit, 0.75) + 0.25 * (1.0 - exp(-over * 4.0));
  vec3 c = mix(lit, paint * 1.15, clamp(u_emissive, 0.0, 1.0));
  c = mix(c, vec3(1.0, 0.96, 0.9), u_flash);
  frag = vec4(mix(c, u_fog_color, v_fog * (1.0 - u_emissive)), u_color.a);
#endif
}
)";

const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 a_pos;
uniform mat4 u_light_view_proj;  // the light's, or the camera's for the depth pass
uniform mat4 u_model;
invariant gl_Position;
void main() {
  vec4 world = u_model * vec4(a_pos, 1.0);
  gl_Position = u_light_view_proj * world;
}
)";

const char* kDepthFragment = R"(#version 300 es
precision mediump float;
out vec4 frag;
void main() { frag = vec4(1.0); }
)";

// The object-id pass: each object's parts in one flat colour, no light.
const char* kIdFragment = R"(#version 300 es
precision mediump float;
uniform vec4 u_id;
out vec4 frag;
void main() { frag = u_id; }
)";

const char* kBackdropVertex = R"(#version 300 es
out float v_height;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_height = p.y * 0.5 + 0.5;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kBackdropFragment = R"(#version 300 es
precision mediump float;
in float v_height;
out vec4 frag;
void main() {
  vec3 low = vec3(0.17, 0.13, 0.24);
  vec3 high = vec3(0.02, 0.03, 0.08);
  frag = vec4(mix(low, high, smoothstep(0.2, 1.0, v_height)), 1.0);
}
)";

const char* kGlowVertex = R"(#version 300 es
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_proj;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_view_proj * vec4(a_pos, 1.0);
}
)";

const char* kGlowFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
out vec4 frag;
void main() {
  float d = length(v_uv * 2.0 - 1.0);
  float a = exp(-d * d * 3.5) * (1.0 - smoothstep(0.75, 1.0, d)) * v_color.a;
  frag = vec4(v_color.rgb * a, 1.0);
}
)";

constexpr glm::vec3 kFogColor{0.15f, 0.12f, 0.22f};
constexpr int kSpritesPerEffect = 18;
constexpr std::uint32_t kSparksPerBurst = 28;
constexpr float kBurstSeconds = eng::ParticleEffect::kBurstSeconds;
constexpr int kSpriteStride = 9;

VertexArray upload(const MeshData& m) {
  VertexArray va = make_vertex_array({3, 3});  // position, normal
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(float)), m.vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &va.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, va.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint16_t)),
               m.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  va.count = static_cast<GLsizei>(m.indices.size());
  return va;
}

// A stable pseudo-random 0..1 for sprite `i` of an effect, stream `k`.
float hash01(std::uint32_t i, std::uint32_t k) {
  std::uint32_t h = i * 747796405u + k * 2891336453u + 12345u;
  h = ((h >> ((h >> 28u) + 4u)) ^ h) * 277803737u;
  return static_cast<float>((h >> 22u) ^ h) / 4294967295.0f;
}

}  // namespace

bool ScenePainter::init(std::string& error) {
  for (int pattern = 0; pattern < kPatterns; ++pattern) {
    const std::string source = "#version 300 es\n#define PATTERN " + std::to_string(pattern) + "\n" + kLitFragment;
    Program& lit = lit_[pattern];
    lit.id = build_program(kLitVertex, source.c_str(), error);
    if (!lit.id) return false;
    auto at = [&](const char* name) { return glGetUniformLocation(lit.id, name); };
    lit.view_proj = at("u_view_proj");
    lit.model = at("u_model");
    lit.normal = at("u_normal");
    lit.color = at("u_color");
    lit.emissive = at("u_emissive");
    lit.light = at("u_light");
    lit.light_color = at("u_light_color");
    lit.sky = at("u_sky");
    lit.ground = at("u_ground");
    lit.eye = at("u_eye");
    lit.fog_color = at("u_fog_color");
    lit.fog = at("u_fog");
    lit.light_view_proj = at("u_light_view_proj");
    lit.shadow = at("u_shadow");
    lit.shadow_texel = at("u_shadow_texel");
    lit.normal_offset = at("u_normal_offset");
    lit.flash = at("u_flash");
    lit.shine = at("u_shine");
    lit.accent = at("u_accent");
    lit.time = at("u_time");
  }
  backdrop_ = build_program(kBackdropVertex, kBackdropFragment, error);
  glow_ = build_program(kGlowVertex, kGlowFragment, error);
  depth_ = build_program(kDepthVertex, kDepthFragment, error);
  id_ = build_program(kDepthVertex, kIdFragment, error);
  if (!backdrop_ || !glow_ || !depth_ || !id_) return false;
  glow_view_proj_ = glGetUniformLocation(glow_, "u_view_proj");
  depth_light_ = glGetUniformLocation(depth_, "u_light_view_proj");
  depth_model_ = glGetUniformLocation(depth_, "u_model");
  id_view_proj_ = glGetUniformLocation(id_, "u_light_view_proj");
  id_model_ = glGetUniformLocation(id_, "u_model");
  id_color_ = glGetUniformLocation(id_, "u_id");

  glGenTextures(1, &shadow_map_);
  glBindTexture(GL_TEXTURE_2D, shadow_map_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadow_fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_map_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    error = "the shadow map's framebuffer is incomplete";
    return false;
  }

  meshes_[static_cast<int>(eng::Visual::Mesh::Box)] = upload(make_box());
  meshes_[static_cast<int>(eng::Visual::Mesh::Sphere)] = upload(make_sphere());
  meshes_[static_cast<int>(eng::Visual::Mesh::Cylinder)] = upload(make_cylinder());
  meshes_[static_cast<int>(eng::Visual::Mesh::RoundedBox)] = upload(make_rounded_box());
  glGenVertexArrays(1, &empty_.vao);
  sprites_ = make_vertex_array({3, 2, 4});  // position, corner, colour: kSpriteStride floats
  glBindVertexArray(0);
  return true;
}

void ScenePainter::destroy() {
  for (VertexArray& m : meshes_) m.destroy();
  empty_.destroy();
  sprites_.destroy();
  for (Program& lit : lit_)
    if (lit.id) glDeleteProgram(lit.id), lit.id = 0;
  for (GLuint* p : {&backdrop_, &glow_, &depth_, &id_})
    if (*p) glDeleteProgram(*p), *p = 0;
  if (shadow_fbo_) glDeleteFramebuffers(1, &shadow_fbo_);
  if (shadow_map_) glDeleteTextures(1, &shadow_map_);
  shadow_fbo_ = shadow_map_ = 0;
}

void ScenePainter::draw_mesh(const Drawable& d, GLint model_uniform) {
  // The view mirrors (see camera_view.h), so outside faces wind clockwise on screen;
  // a mirrored object flips that once more.
  glFrontFace(glm::determinant(glm::mat3(d.model)) < 0.0f ? GL_CCW : GL_CW);
  glUniformMatrix4fv(model_uniform, 1, GL_FALSE, glm::value_ptr(d.model));
  const VertexArray& mesh = meshes_[static_cast<int>(d.visual->mesh)];
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_SHORT, nullptr);
}

void ScenePainter::draw_backdrop() {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glUseProgram(backdrop_);
  glBindVertexArray(empty_.vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

glm::mat4 ScenePainter::draw_shadow_map(const std::vector<Drawable>& casters, glm::vec3 light, glm::vec3 eye,
                                        glm::vec3 forward) {
  // The light's box frames what the camera looks at: where its gaze meets the ground,
  // or a little way ahead when it looks level. Shadows far off are not worth the
  // sharpness they would cost near the camera.
  const float to_ground = forward.y < -1e-3f ? eye.y / -forward.y : 1e9f;
  const float reach = std::clamp(to_ground, 2.0f, 12.0f);
  const glm::vec3 centre = eye + forward * reach;
  const float radius = std::clamp(reach * 0.9f, 4.0f, 14.0f);
  shadow_radius_ = radius;
  const glm::mat4 light_view = glm::lookAt(centre + light * radius * 2.0f, centre, glm::vec3(0.0f, 0.0f, 1.0f));
  const glm::mat4 light_view_proj =
      glm::ortho(-radius, radius, -radius, radius, 0.05f, radius * 4.0f) * light_view;

  GLint target = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glViewport(0, 0, kShadowSize, kShadowSize);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  glUseProgram(depth_);
  glUniformMatrix4fv(depth_light_, 1, GL_FALSE, glm::value_ptr(light_view_proj));
  for (const Drawable& d : casters)
    // Floors and backdrops wider than the light's box only receive.
    if (glm::length(glm::vec3(d.model[0]) + glm::vec3(d.model[2])) <= 4.0f * radius) draw_mesh(d, depth_model_);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  return light_view_proj;
}

ScenePainter::View ScenePainter::view_of(const eng::Scene& scene, glm::ivec2 viewport) {
  View v;
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  float fov = 60.0f, near_plane = 0.1f, far_plane = 300.0f;
  if (const eng::Camera* cam = scene.main_camera()) {
    // The shake moves the picture only: the camera object keeps its own position.
    v.eye = cam->object().position() + cam->shake;
    turn = cam->object().rotation();
    fov = cam->fov;
    near_plane = cam->near_plane;
    far_plane = cam->far_plane;
  }
  v.forward = turn * glm::vec3(0.0f, 0.0f, 1.0f);
  const float aspect = static_cast<float>(viewport.x) / static_cast<float>(std::max(viewport.y, 1));
  v.view = camera_view(v.eye, turn);
  v.view_proj = camera_projection(fov, aspect, near_plane, far_plane) * v.view;
  return v;
}

void ScenePainter::collect(const eng::Scene& scene, const View& view, std::vector<Drawable>& opaque,
                           std::vector<Drawable>& clear) {
  for (const eng::Component* c : scene.components()) {
    const auto* v = dynamic_cast<const eng::Visual*>(c);
    if (!v || !v->live() || v->color.a <= 0.0f) continue;
    const glm::vec3 extent = v->mesh == eng::Visual::Mesh::Sphere ? glm::vec3(v->size.x) : v->size;
    const glm::mat4 model = glm::scale(glm::translate(v->object().world_matrix(), v->center), extent);
    const glm::vec4 in_eye = view.view * model[3];
    (v->color.a < 1.0f ? clear : opaque).push_back({v, model, in_eye.z});
  }
}

void ScenePainter::draw(const eng::Scene& scene, glm::ivec2 viewport, double seconds) {
  drawn_ = 0;
  const View frame = view_of(scene, viewport);
  const glm::vec3 eye = frame.eye;
  const glm::mat4& view = frame.view;
  const glm::mat4& view_proj = frame.view_proj;

  // Everything to draw, opaque first; see-through parts after, farthest first.
  std::vector<Drawable> opaque, clear;
  collect(scene, frame, opaque, clear);
  std::sort(clear.begin(), clear.end(), [](const Drawable& a, const Drawable& b) { return a.depth < b.depth; });

  const glm::vec3 light = glm::normalize(glm::vec3(0.5f, 1.0f, -0.3f));
  const glm::mat4 light_view_proj = draw_shadow_map(opaque, light, eye, frame.forward);
  draw_backdrop();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadow_map_);
  for (const Program& lit : lit_) {
    glUseProgram(lit.id);
    glUniformMatrix4fv(lit.view_proj, 1, GL_FALSE, glm::value_ptr(view_proj));
    glUniformMatrix4fv(lit.light_view_proj, 1, GL_FALSE, glm::value_ptr(light_view_proj));
    glUniform1i(lit.shadow, 0);
    glUniform1f(lit.shadow_texel, 1.0f / kShadowSize);
    glUniform1f(lit.normal_offset, 2.0f * shadow_radius_ * 2.0f / kShadowSize);
    glUniform3fv(lit.light, 1, glm::value_ptr(light));
    glUniform3f(lit.light_color, 0.95f, 0.9f, 0.82f);
    glUniform3f(lit.sky, 0.36f, 0.4f, 0.55f);
    glUniform3f(lit.ground, 0.16f, 0.12f, 0.11f);
    glUniform3fv(lit.eye, 1, glm::value_ptr(eye));
    glUniform3fv(lit.fog_color, 1, glm::value_ptr(kFogColor));
    glUniform2f(lit.fog, 30.0f, 160.0f);
    glUniform1f(lit.time, static_cast<float>(std::fmod(seconds, 1000.0)));
  }

  const Program* in_use = nullptr;
  auto draw_one = [&](const Drawable& d) {
    const eng::Visual& v = *d.visual;
    const Program& lit = lit_[std::clamp(static_cast<int>(v.pattern), 0, kPatterns - 1)];
    if (in_use != &lit) glUseProgram(lit.id), in_use = &lit;
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(d.model));
    glUniformMatrix3fv(lit.normal, 1, GL_FALSE, glm::value_ptr(normal));
    glUniform4fv(lit.color, 1, glm::value_ptr(v.color));
    glUniform1f(lit.emissive, v.emissive);
    glUniform1f(lit.flash, std::clamp(v.flash, 0.0f, 1.0f));
    glUniform1f(lit.shine, v.shine);
    if (v.pattern != eng::Visual::Pattern::Plain) glUniform4fv(lit.accent, 1, glm::value_ptr(v.accent));
    draw_mesh(d, lit.model);
    ++drawn_;
  };
  // Depth first, colour second: each pixel of the ring is then lit once, however
  // many floors, mats and robots lie behind it.
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glUseProgram(depth_);
  glUniformMatrix4fv(depth_light_, 1, GL_FALSE, glm::value_ptr(view_proj));
  for (const Drawable& d : opaque) draw_mesh(d, depth_model_);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  for (const Drawable& d : opaque) draw_one(d);
  glDepthFunc(GL_LESS);
  if (!clear.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Drawable& d : clear) draw_one(d);
    glDepthMask(GL_TRUE);
  }
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
  draw_particles(scene, view, view_proj, eye, seconds);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void ScenePainter::draw_particles(const eng::Scene& scene, const glm::mat4& view, const glm::mat4& view_proj,
                                  glm::vec3 eye, double seconds) {
  sprite_vertices_.clear();
  // The camera's right and up in world space: rows of the view's rotation.
  const glm::vec3 right{view[0][0], view[1][0], view[2][0]};
  const glm::vec3 up{view[0][1], view[1][1], view[2][1]};
  auto sprite = [&](glm::vec3 at, float radius, glm::vec4 color) {
    const glm::vec3 r = right * radius, u = up * radius;
    const glm::vec3 corners[4] = {at - r - u, at + r - u, at + r + u, at - r + u};
    static constexpr int order[6] = {0, 1, 2, 0, 2, 3};
    static constexpr float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k : order)
      sprite_vertices_.insert(sprite_vertices_.end(), {corners[k].x, corners[k].y, corners[k].z, uv[k][0], uv[k][1],
                                                       color.r, color.g, color.b, color.a});
  };
  std::uint32_t effect_index = 0;
  for (const eng::Component* c : scene.components()) {
    const auto* p = dynamic_cast<const eng::ParticleEffect*>(c);
    if (!p || !p->live() || !p->is_playing()) continue;
    ++effect_index;
    const glm::vec3 at = p->object().position();
    const float size = std::max(p->size, 0.01f);
    if (p->style == eng::ParticleEffect::Style::Burst) {
      // A white-hot flash that swells and fades, and sparks thrown out from it that
      // slow, drop and burn out, all within kBurstSeconds of the blow. Drawn a little
      // towards the eye, so the struck surface does not swallow it.
      const glm::vec3 at = p->object().position() + glm::normalize(eye - p->object().position()) * (size * 1.2f);
      const float phase = std::clamp(p->age / kBurstSeconds, 0.0f, 1.0f);
      const float out = 1.0f - (1.0f - phase) * (1.0f - phase);
      const float core = (1.0f - phase) * (1.0f - phase);
      sprite(at, size * (0.5f + 0.7f * out), glm::vec4(1.0f, 0.97f, 0.9f, core));
      sprite(at, size * (0.9f + 1.1f * out), p->color * glm::vec4(1, 1, 1, 0.7f * core));
      for (std::uint32_t i = 0; i < kSparksPerBurst; ++i) {
        const std::uint32_t id = effect_index * 977u + i;
        const float angle = 6.2831853f * hash01(id, 1), rise = hash01(id, 2) * 2.0f - 1.0f;
        const float flat = std::sqrt(std::max(0.0f, 1.0f - rise * rise));
        const glm::vec3 dir{flat * std::cos(angle), rise, flat * std::sin(angle)};
        const float speed = 0.7f + 0.9f * hash01(id, 3);
        const glm::vec3 pos = at + dir * (size * 2.4f * speed * out) - glm::vec3(0.0f, 0.5f * size * phase * phase, 0.0f);
        glm::vec4 color = glm::mix(glm::vec4(1.0f, 0.95f, 0.75f, 1.0f), p->color, phase);
        color.a = 1.0f - phase;
        sprite(pos, size * (0.09f + 0.08f * hash01(id, 4)) * (1.0f - 0.6f * phase), color);
      }
      continue;
    }
    const float t = static_cast<float>(std::fmod(seconds, 1000.0));
    // A pulsing core, then sparks that fly out, rise and fade, each on its own cycle.
    sprite(at, size * (0.55f + 0.1f * std::sin(t * 9.0f + static_cast<float>(effect_index))), p->color * 0.8f);
    for (std::uint32_t i = 0; i < kSpritesPerEffect; ++i) {
      const std::uint32_t id = effect_index * 131u + i;
      const float phase = std::fmod(t * (1.2f + hash01(id, 1)) + hash01(id, 2), 1.0f);
      const float angle = 6.2831853f * hash01(id, 3), lift = hash01(id, 4);
      const glm::vec3 dir = glm::normalize(glm::vec3(std::cos(angle), lift * 1.4f - 0.3f, std::sin(angle)));
      const glm::vec3 pos = at + dir * (size * 1.6f * phase) + glm::vec3(0.0f, size * 0.7f * phase * phase, 0.0f);
      const float fade = (1.0f - phase) * std::min(1.0f, phase * 6.0f);
      glm::vec4 color = p->color;
      color.a *= fade;
      sprite(pos, size * (0.18f + 0.2f * hash01(id, 5)) * (1.0f - 0.5f * phase), color);
    }
  }
  if (sprite_vertices_.empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glUseProgram(glow_);
  glUniformMatrix4fv(glow_view_proj_, 1, GL_FALSE, glm::value_ptr(view_proj));
  glBindVertexArray(sprites_.vao);
  glBindBuffer(GL_ARRAY_BUFFER, sprites_.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sprite_vertices_.size() * sizeof(float)),
               sprite_vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(sprite_vertices_.size() / kSpriteStride));
  glDepthMask(GL_TRUE);
}

namespace {

// Whether `o` is `root` or lies under it.
bool under(const eng::GameObject* o, const eng::GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

std::vector<std::uint8_t> read_red(glm::ivec2 viewport) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(viewport.x) * static_cast<std::size_t>(viewport.y) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, viewport.x, viewport.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<std::uint8_t> red(rgba.size() / 4);
  for (std::size_t i = 0; i < red.size(); ++i) red[i] = rgba[i * 4];
  return red;
}

}  // namespace

std::vector<Coverage> ScenePainter::coverage(const eng::Scene& scene, glm::ivec2 viewport,
                                             const std::vector<std::string>& names,
                                             const std::function<bool(int, int)>& under_controls) {
  const View frame = view_of(scene, viewport);
  std::vector<Drawable> opaque, clear;
  collect(scene, frame, opaque, clear);
  std::vector<const eng::GameObject*> roots;
  for (const std::string& n : names) roots.push_back(scene.find_any(n));
  // The id of a drawable: 1 + the index of the first named object it belongs to; 255
  // for everything else, which still hides what lies behind it.
  auto id_of = [&](const Drawable& d) {
    for (std::size_t i = 0; i < roots.size() && i < 250; ++i)
      if (roots[i] && under(&d.visual->object(), roots[i])) return static_cast<int>(i) + 1;
    return 255;
  };

  glViewport(0, 0, viewport.x, viewport.y);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glUseProgram(id_);
  glUniformMatrix4fv(id_view_proj_, 1, GL_FALSE, glm::value_ptr(frame.view_proj));
  auto pass = [&](int only) {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const Drawable& d : opaque) {
      const int id = id_of(d);
      if (only && id != only) continue;
      glUniform4f(id_color_, static_cast<float>(id) / 255.0f, 0.0f, 0.0f, 1.0f);
      draw_mesh(d, id_model_);
    }
    return read_red(viewport);
  };
  const std::vector<std::uint8_t> all = pass(0);
  std::vector<Coverage> out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    Coverage c{names[i], roots[i] != nullptr, 0.0f, 0.0f};
    if (c.found && i < 250) {
      const int id = static_cast<int>(i) + 1;
      const std::vector<std::uint8_t> alone = pass(id);
      long drawn = 0, seen = 0, under = 0;
      int low = viewport.y, high = -1;
      for (std::size_t p = 0; p < alone.size(); ++p) {
        if (alone[p] != id) continue;
        ++drawn;
        if (all[p] == id) ++seen;
        const int row = static_cast<int>(p / static_cast<std::size_t>(viewport.x));
        const int column = static_cast<int>(p % static_cast<std::size_t>(viewport.x));
        if (under_controls && under_controls(column, viewport.y - 1 - row)) ++under;
        low = std::min(low, row), high = std::max(high, row);
      }
      if (drawn > 0) {
        c.visible = static_cast<float>(seen) / static_cast<float>(drawn);
        c.height = static_cast<float>(high - low + 1) / static_cast<float>(viewport.y);
        c.covered = static_cast<float>(under) / static_cast<float>(drawn);
      }
    }
    out.push_back(c);
  }
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  return out;
}

}  // namespace desk
