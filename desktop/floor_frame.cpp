// The floor frame: the cheapest picture the game's material can make of a whole screen.
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "desktop/scene_painter.h"

namespace desk {

void ScenePainter::draw_floor(glm::ivec2 viewport) {
  glViewport(0, 0, viewport.x, viewport.y);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  // The light's box holds the whole quad, so every pixel pays for its shadow look-up.
  const glm::mat4 light_box = glm::scale(glm::mat4(1.0f), glm::vec3(0.9f));
  set_lighting(glm::mat4(1.0f), light_box, glm::vec3(0.0f, 0.0f, -3.0f), 0.0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadow_map_);
  const Program& lit = lit_[0];
  glUseProgram(lit.id);
  const glm::mat3 normal(1.0f);
  glUniformMatrix3fv(lit.normal, 1, GL_FALSE, glm::value_ptr(normal));
  glUniform4f(lit.color, 0.7f, 0.2f, 0.2f, 1.0f);
  glUniform1f(lit.emissive, 0.0f);
  glUniform1f(lit.flash, 0.0f);
  glUniform1f(lit.shine, 0.5f);
  draw_mesh({nullptr, glm::mat4(1.0f), 0.0f, 1.0f, &floor_quad_}, lit.model);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

}  // namespace desk
