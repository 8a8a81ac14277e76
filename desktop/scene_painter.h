#pragma once
// Draws a scene's 3D side from its main camera: a backdrop, every live Visual lit by
// one directional light and a sky/ground ambient (emissive parts glow), and playing
// particle effects as additive billboards. Reads the scene, never changes it.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/gl.h"

namespace eng {
class Scene;
class Visual;
}  // namespace eng

namespace desk {

class ScenePainter {
 public:
  bool init(std::string& error);
  void destroy();
  /// Draws into the bound framebuffer's `viewport`; `seconds` animates the particles.
  void draw(const eng::Scene& scene, glm::ivec2 viewport, double seconds);
  /// Objects drawn in the last frame (for the frame statistics).
  int drawn() const { return drawn_; }

 private:
  struct Program {
    GLuint id = 0;
    GLint view_proj = -1, model = -1, normal = -1, color = -1, emissive = -1, light = -1, light_color = -1,
          sky = -1, ground = -1, eye = -1, fog_color = -1, fog = -1, light_view_proj = -1, shadow = -1,
          shadow_texel = -1, normal_offset = -1;
  };
  struct Drawable {
    const eng::Visual* visual;
    glm::mat4 model;
    float depth;
  };
  void draw_backdrop();
  /// One mesh with `model_uniform` of the bound program set to its matrix.
  void draw_mesh(const Drawable& d, GLint model_uniform);
  /// Renders the light's depth map of the opaque parts around what a camera at `eye`
  /// looking along `forward` sees; returns the light's matrix.
  glm::mat4 draw_shadow_map(const std::vector<Drawable>& casters, glm::vec3 light, glm::vec3 eye, glm::vec3 forward);
  void draw_particles(const eng::Scene& scene, const glm::mat4& view, const glm::mat4& view_proj, double seconds);

  Program lit_;
  GLuint backdrop_ = 0, glow_ = 0, depth_ = 0;
  GLint glow_view_proj_ = -1, depth_light_ = -1, depth_model_ = -1;
  GLuint shadow_fbo_ = 0, shadow_map_ = 0;
  float shadow_radius_ = 1.0f;  // half the light box's width
  static constexpr int kShadowSize = 1024;
  VertexArray meshes_[3];
  VertexArray empty_;  // the backdrop makes its own corners
  VertexArray sprites_;
  std::vector<float> sprite_vertices_;
  int drawn_ = 0;
};

}  // namespace desk
