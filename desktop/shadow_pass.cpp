// The light's depth map: the opaque parts inside the light's box, seen from the sun.
#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "desktop/scene_painter.h"

namespace desk {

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
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  glUseProgram(depth_);
  glUniformMatrix4fv(depth_light_, 1, GL_FALSE, glm::value_ptr(light_view_proj));
  for (const Drawable& d : casters) {
    // Floors and backdrops wider than the light's box only receive.
    if (glm::length(glm::vec3(d.model[0]) + glm::vec3(d.model[2])) > 4.0f * radius) continue;
    // A part wholly outside the box across the light casts nothing anyone sees.
    const glm::vec4 at = light_view_proj * d.model[3];
    const float reach_out = 1.0f + d.radius / radius;
    if (std::abs(at.x) > reach_out || std::abs(at.y) > reach_out) continue;
    draw_mesh(d, depth_model_);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  return light_view_proj;
}

}  // namespace desk
