/*
 * Builds the two matrices that take a world point to GL clip space: the view first, then the
 * projection.
 */
#include "desktop/camera_view.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace desk {

glm::mat4 camera_view(glm::vec3 position, glm::quat rotation) {
  // The cast to a matrix assumes a unit quaternion; any other length would scale the world too.
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(glm::normalize(rotation));
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 camera_projection(float fov_degrees, float aspect, float near_plane, float far_plane) {
  const float fov = glm::radians(std::clamp(fov_degrees, 1.0f, 170.0f));
  // The near plane is raised first, since the far plane's floor is taken from it; equal planes
  // would divide by zero.
  near_plane = std::max(near_plane, 1e-3f);
  far_plane = std::max(far_plane, near_plane * 1.01f);
  return glm::perspective(fov, std::max(aspect, 1e-3f), near_plane, far_plane);
}

}  // namespace desk
