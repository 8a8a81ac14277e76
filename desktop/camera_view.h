#pragma once
// The matrices of a scene camera. A camera looks along its own +z with +y up and its
// +x to the right of the picture, as every object's axes are named; GL looks down -z,
// so the view flips z, which mirrors the winding of every triangle (see ScenePainter).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace desk {

/// World to GL eye space for a camera at `position` turned by `rotation`.
glm::mat4 camera_view(glm::vec3 position, glm::quat rotation);

/// GL projection of a vertical field of view in degrees.
glm::mat4 camera_projection(float fov_degrees, float aspect, float near_plane, float far_plane);

}  // namespace desk
