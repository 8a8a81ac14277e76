/*
 * Turns a scene into its 3D picture in a fixed series of passes. init() must succeed before
 * anything is drawn; it builds the programs, the shadow map and the meshes that the passes share.
 * For each frame draw() takes the camera from view_of(), has collect() turn visuals into
 * drawables, sorts them, and renders the light's depth map before the lit parts that read it. The
 * backdrop, the see-through parts and the particles follow in that order, as each relies on the
 * depth or colour already there. The caller clears the framebuffer first.
 */
#include "desktop/scene_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "desktop/camera_view.h"
#include "desktop/mesh_data.h"
#include "desktop/scene_shaders.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/visual.h"
#include "engine/ui/widgets.h"

namespace desk {

using namespace scene_shaders;

namespace {

constexpr glm::vec3 kFogColor{0.15f, 0.12f, 0.22f};
constexpr glm::vec3 kLight{0.5f, 1.0f, -0.3f};  // towards the sun, normalized where used
constexpr float kBigPart = 6.0f;                 // world units around: a floor, a wall
// Past this size on screen (pixels across) a sphere takes the next finer mesh.
constexpr float kSphereDetailPixels[2] = {24.0f, 64.0f};

// Relies on make_vertex_array() leaving the array and its vertex buffer bound. The index buffer's
// binding is recorded in the vertex array, so it is bound before the array is let go. Indices are
// 16 bits wide, which limits a mesh to 65536 vertices.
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


}  // namespace

// Stops at the first failure and returns false; whatever was made by then stays in the members for
// destroy() to free.
bool ScenePainter::init(std::string& error) {
  for (int pattern = 0; pattern < kPatterns; ++pattern) {
    // GLSL wants #version before anything else, so kLitFragment carries none and the define goes
    // in between.
    const std::string source = "#version 300 es\n#define PATTERN " + std::to_string(pattern) + "\n" + kLitFragment;
    Program& lit = lit_[pattern];
    lit.id = build_program(kLitVertex, source.c_str(), error);
    if (!lit.id) return false;
    // A uniform that a pattern's program does not use has location -1, and GL ignores values set
    // there. So set_lighting() can treat the programs alike.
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
  // Shares the depth pass's vertex shader, so its view matrix goes in under the name
  // u_light_view_proj.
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
  // Makes a look-up return the outcome of a depth comparison instead of the depth; with linear
  // filtering, neighbouring outcomes are blended into a softer edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadow_fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_map_, 0);
  // The framebuffer has depth only, so colour output and reading are switched off.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    error = "the shadow map's framebuffer is incomplete";
    return false;
  }

  // The enum's values index meshes_, so they must stay within its four places.
  meshes_[static_cast<int>(eng::Visual::Mesh::Box)] = upload(make_box());
  meshes_[static_cast<int>(eng::Visual::Mesh::Sphere)] = upload(make_sphere());
  meshes_[static_cast<int>(eng::Visual::Mesh::Cylinder)] = upload(make_cylinder());
  meshes_[static_cast<int>(eng::Visual::Mesh::RoundedBox)] = upload(make_rounded_box());
  sphere_lods_[0] = upload(make_sphere(8, 6));
  sphere_lods_[1] = upload(make_sphere(12, 8));
  floor_quad_ = upload(make_floor_quad());
  glGenVertexArrays(1, &empty_.vao);
  // 3 + 2 + 4 = 9 floats must stay equal to kSpriteStride.
  sprites_ = make_vertex_array({3, 2, 4});  // position, corner, colour: kSpriteStride floats
  glBindVertexArray(0);
  return true;
}

// Program, framebuffer and texture names are zeroed once deleted, so a second call does not delete
// them again.
void ScenePainter::destroy() {
  for (VertexArray& m : meshes_) m.destroy();
  for (VertexArray& m : sphere_lods_) m.destroy();
  floor_quad_.destroy();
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
  glBindVertexArray(d.mesh->vao);
  glDrawElements(GL_TRIANGLES, d.mesh->count, GL_UNSIGNED_SHORT, nullptr);
}

void ScenePainter::draw_backdrop() {
  // At the far plane, after the opaque parts: it fills only the pixels they left.
  glEnable(GL_DEPTH_TEST);
  // The backdrop lies at depth 1, the same as a cleared pixel, so GL_LESS would reject it
  // everywhere. Depth writes are off meanwhile, and both settings are put back for the passes that
  // follow.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glUseProgram(backdrop_);
  glBindVertexArray(empty_.vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

// Without a main camera the defaults hold: the eye at (0, 3, -8), looking along +z with a field of
// view of 60 degrees.
ScenePainter::View ScenePainter::view_of(const eng::Scene& scene, glm::ivec2 viewport) {
  View v;
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  float fov = 60.0f, near_plane = 0.1f, far_plane = 300.0f;
  if (const eng::Camera* cam = scene.main_camera()) {
    // The shake and a cut move the picture only: the camera object keeps its place.
    const eng::Camera::Shot shot = cam->picture();
    v.eye = shot.position + cam->shake;
    turn = shot.rotation;
    fov = shot.fov;
    near_plane = cam->near_plane;
    far_plane = cam->far_plane;
  }
  v.forward = turn * glm::vec3(0.0f, 0.0f, 1.0f);
  const float aspect = static_cast<float>(viewport.x) / static_cast<float>(std::max(viewport.y, 1));
  v.view = camera_view(v.eye, turn);
  v.view_proj = camera_projection(fov, aspect, near_plane, far_plane) * v.view;
  // Half the height over the tangent of half the angle: 720 pixels at 60 degrees give 720 / (2 *
  // 0.577), about 624 pixels for a unit at distance 1.
  v.pixels_per_unit = static_cast<float>(viewport.y) / (2.0f * std::tan(glm::radians(fov) * 0.5f));
  return v;
}

void ScenePainter::collect(const eng::Scene& scene, const View& view, std::vector<Drawable>& opaque,
                           std::vector<Drawable>& clear) const {
  for (const eng::Component* c : scene.components()) {
    const auto* v = dynamic_cast<const eng::Visual*>(c);
    if (!v || !v->live() || v->color.a <= 0.0f) continue;
    // A sphere takes its size from x alone, so y and z cannot squash it.
    const glm::vec3 extent = v->mesh == eng::Visual::Mesh::Sphere ? glm::vec3(v->size.x) : v->size;
    // The centre's offset is applied after the object's matrix, so it turns and scales with the
    // object.
    const glm::mat4 model = glm::scale(glm::translate(v->object().world_matrix(), v->center), extent);
    const glm::vec4 in_eye = view.view * model[3];
    // Half the diagonal of the box spanned by the scaled axes: sides 3, 4 and 12 have a diagonal
    // of 13 and give 6.5, which already counts as big in draw().
    const float radius =
        0.5f * std::sqrt(glm::dot(glm::vec3(model[0]), glm::vec3(model[0])) + glm::dot(glm::vec3(model[1]), glm::vec3(model[1])) +
                         glm::dot(glm::vec3(model[2]), glm::vec3(model[2])));
    const VertexArray* mesh = &meshes_[static_cast<int>(v->mesh)];
    if (v->mesh == eng::Visual::Mesh::Sphere) {
      // Dividing by the root of 3 turns the diagonal back into the sphere's diameter. One unit
      // across, 10 units away at 624 pixels a unit, it is about 62 pixels, under 64, and takes
      // sphere_lods_[1]. The floor of 0.1 keeps a centre at or behind the eye from dividing by
      // zero or turning the size negative.
      const float across = 2.0f * radius / std::sqrt(3.0f) * view.pixels_per_unit / std::max(-in_eye.z, 0.1f);
      if (across < kSphereDetailPixels[0])
        mesh = &sphere_lods_[0];
      else if (across < kSphereDetailPixels[1])
        mesh = &sphere_lods_[1];
    }
    (v->color.a < 1.0f ? clear : opaque).push_back({v, model, in_eye.z, radius, mesh});
  }
}

// Uniforms belong to a program, so each lit program gets its own copy every frame. This reads
// shadow_radius_, which must already fit the light matrix passed in; draw() therefore calls it
// after draw_shadow_map().
void ScenePainter::set_lighting(const glm::mat4& view_proj, const glm::mat4& light_view_proj, glm::vec3 eye,
                                double seconds) {
  const glm::vec3 light = glm::normalize(kLight);
  for (const Program& lit : lit_) {
    glUseProgram(lit.id);
    glUniformMatrix4fv(lit.view_proj, 1, GL_FALSE, glm::value_ptr(view_proj));
    glUniformMatrix4fv(lit.light_view_proj, 1, GL_FALSE, glm::value_ptr(light_view_proj));
    // Texture unit 0, where draw() binds the shadow map.
    glUniform1i(lit.shadow, 0);
    glUniform1f(lit.shadow_texel, 1.0f / kShadowSize);
    // Two texels in world units: the light's box is 2 * radius wide over kShadowSize texels, so a
    // radius of 16 gives 0.125 a texel and an offset of 0.25.
    glUniform1f(lit.normal_offset, 2.0f * shadow_radius_ * 2.0f / kShadowSize);
    glUniform3fv(lit.light, 1, glm::value_ptr(light));
    glUniform3f(lit.light_color, 0.95f, 0.9f, 0.82f);
    glUniform3f(lit.sky, 0.36f, 0.4f, 0.55f);
    glUniform3f(lit.ground, 0.16f, 0.12f, 0.11f);
    glUniform3fv(lit.eye, 1, glm::value_ptr(eye));
    glUniform3fv(lit.fog_color, 1, glm::value_ptr(kFogColor));
    // Fog begins 30 units from the eye and is full at 160; at 95 it is half.
    glUniform2f(lit.fog, 30.0f, 160.0f);
    // Wrapped so a long session does not wear out the float's precision; the animation jumps once
    // every 1000 seconds.
    glUniform1f(lit.time, static_cast<float>(std::fmod(seconds, 1000.0)));
  }
}

void ScenePainter::draw(const eng::Scene& scene, glm::ivec2 viewport, double seconds) {
  drawn_ = 0;
  const View frame = view_of(scene, viewport);
  const glm::vec3 eye = frame.eye;

  std::vector<Drawable> opaque, clear;
  collect(scene, frame, opaque, clear);
  // Opaque parts nearest first, so what they hide fails the depth test before it is
  // lit (cheaper here than a depth-only pass first); floors and walls too big for
  // their centre to say how near they are go last. See-through parts farthest first.
  std::sort(opaque.begin(), opaque.end(), [](const Drawable& a, const Drawable& b) {
    // Depth is negative in front of the eye, so the greater value is nearer: -2 goes before -9.
    // When just one of the two is big, the small one goes first.
    const bool a_big = a.radius > kBigPart, b_big = b.radius > kBigPart;
    return a_big != b_big ? b_big : a.depth > b.depth;
  });
  std::sort(clear.begin(), clear.end(), [](const Drawable& a, const Drawable& b) { return a.depth < b.depth; });

  // Only opaque parts are handed over, so see-through ones cast no shadow.
  const glm::mat4 light_view_proj = draw_shadow_map(opaque, glm::normalize(kLight), eye, frame.forward);
  set_lighting(frame.view_proj, light_view_proj, eye, seconds);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadow_map_);
  const Program* in_use = nullptr;
  auto draw_one = [&](const Drawable& d) {
    const eng::Visual& v = *d.visual;
    // A pattern outside the known range falls to the nearest program instead of indexing past
    // lit_.
    const Program& lit = lit_[std::clamp(static_cast<int>(v.pattern), 0, kPatterns - 1)];
    if (in_use != &lit) glUseProgram(lit.id), in_use = &lit;
    // Keeps normals upright on their faces under uneven scaling: a part stretched to 2 along x has
    // its normals' x halved. The shader normalizes them again.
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
  for (const Drawable& d : opaque) draw_one(d);
  // draw_mesh() leaves whatever winding the last part needed, so the usual one is restored.
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
  draw_backdrop();
  if (!clear.empty()) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through parts are still hidden by opaque ones but leave no depth, so they do not cut out
    // each other or the particles drawn later.
    glDepthMask(GL_FALSE);
    // The backdrop bound its own program, so the remembered one no longer holds; without this the
    // first part could be drawn with the backdrop's.
    in_use = nullptr;
    glEnable(GL_CULL_FACE);
    for (const Drawable& d : clear) draw_one(d);
    glDepthMask(GL_TRUE);
  }
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
  // Blending is on here only if there were see-through parts, so the particle pass must not count
  // on either state.
  draw_particles(scene, frame.view, frame.view_proj, eye, seconds);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

}  // namespace desk
