#pragma once
// Draws a scene's 3D side from its main camera: every live Visual lit by one
// directional light and a sky/ground ambient (emissive parts glow), a backdrop where
// nothing stands, and playing particle effects as additive billboards. Reads the
// scene, never changes it. The passes live in files of their own (shadow_pass.cpp,
// particle_pass.cpp, coverage_pass.cpp, floor_frame.cpp), their shaders in
// scene_shaders.cpp.

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/gl.h"

namespace eng {
class Scene;
class Visual;
}  // namespace eng

namespace desk {

/// How much of one named object the picture shows: the share of its own drawn pixels
/// that nothing else covers, the share of the picture's height they span, and the
/// share of its drawn pixels that the screen's controls lie over.
struct Coverage {
  std::string name;
  bool found = false;  ///< the scene has an object of that name
  float visible = 0.0f;
  float height = 0.0f;
  float covered = 0.0f;
};

class ScenePainter {
 public:
  bool init(std::string& error);
  void destroy();
  /// Draws into the bound framebuffer's `viewport`; `seconds` animates the particles.
  void draw(const eng::Scene& scene, glm::ivec2 viewport, double seconds);
  /// Measures each named object (with everything under it) in an object-id pass of
  /// the same view as draw(); overwrites the bound framebuffer's picture.
  /// `under_controls(x, y)` says whether a pixel (y from the top) lies under a control.
  std::vector<Coverage> coverage(const eng::Scene& scene, glm::ivec2 viewport, const std::vector<std::string>& names,
                                 const std::function<bool(int, int)>& under_controls);
  /// Objects drawn in the last frame (for the frame statistics).
  int drawn() const { return drawn_; }
  /// The floor frame: one quad over the whole viewport in the lit material with its
  /// shadow look-up, the least a frame of the game can cost. Frame times are told as
  /// multiples of it, which holds still while a shared machine's speed drifts.
  void draw_floor(glm::ivec2 viewport);

 private:
  struct Program {
    GLuint id = 0;
    GLint view_proj = -1, model = -1, normal = -1, color = -1, emissive = -1, light = -1, light_color = -1,
          sky = -1, ground = -1, eye = -1, fog_color = -1, fog = -1, light_view_proj = -1, shadow = -1,
          shadow_texel = -1, normal_offset = -1, flash = -1, shine = -1, accent = -1, time = -1;
  };
  struct Drawable {
    const eng::Visual* visual;
    glm::mat4 model;
    float depth;              ///< eye-space z of its centre (more negative: farther)
    float radius;             ///< of a ball around it, world units
    const VertexArray* mesh;  ///< spheres: the detail their size on screen needs
  };
  /// What the main camera sees, with the render-only shake applied.
  struct View {
    glm::vec3 eye{0.0f, 3.0f, -8.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::mat4 view{1.0f}, view_proj{1.0f};
    float pixels_per_unit = 1.0f;  ///< on screen, of a thing one unit from the eye
  };
  static View view_of(const eng::Scene& scene, glm::ivec2 viewport);
  /// Every live visual, split into opaque and see-through.
  void collect(const eng::Scene& scene, const View& view, std::vector<Drawable>& opaque,
               std::vector<Drawable>& clear) const;
  /// The shared light and camera uniforms of every lit program.
  void set_lighting(const glm::mat4& view_proj, const glm::mat4& light_view_proj, glm::vec3 eye, double seconds);
  void draw_backdrop();
  /// One mesh with `model_uniform` of the bound program set to its matrix.
  void draw_mesh(const Drawable& d, GLint model_uniform);
  /// Renders the light's depth map of the opaque parts around what a camera at `eye`
  /// looking along `forward` sees; returns the light's matrix.
  glm::mat4 draw_shadow_map(const std::vector<Drawable>& casters, glm::vec3 light, glm::vec3 eye, glm::vec3 forward);
  void draw_particles(const eng::Scene& scene, const glm::mat4& view, const glm::mat4& view_proj, glm::vec3 eye,
                      double seconds);

  /// The lit program for each eng::Visual::Pattern.
  static constexpr int kPatterns = 3;
  Program lit_[kPatterns];
  GLuint backdrop_ = 0, glow_ = 0, depth_ = 0;
  GLuint id_ = 0;
  GLint glow_view_proj_ = -1, depth_light_ = -1, depth_model_ = -1, id_view_proj_ = -1, id_model_ = -1, id_color_ = -1;
  GLuint shadow_fbo_ = 0, shadow_map_ = 0;
  float shadow_radius_ = 1.0f;  // half the light box's width
  // Enough for the ring's shadows at the 3D view's sizes; each texel more is paid
  // for in every frame by a software rasteriser.
  static constexpr int kShadowSize = 256;
  static constexpr int kSpriteStride = 9;  // floats a particle vertex
  VertexArray meshes_[4];
  VertexArray sphere_lods_[2];  // coarser spheres for small ones on screen
  VertexArray floor_quad_;
  VertexArray empty_;  // the backdrop makes its own corners
  VertexArray sprites_;
  std::vector<float> sprite_vertices_;
  bool glow_ready_ = false;  // the glow's program has drawn once
  int drawn_ = 0;
};

}  // namespace desk
