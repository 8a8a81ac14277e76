#pragma once
// The round controller's touches on the scene's main camera. Without a main camera
// each writes one log line and does nothing.

#include <glm/glm.hpp>

namespace eng {
class Scene;
}

namespace game {

/// Shifts the main camera by `offset` in world space.
void move_main_camera(eng::Scene& scene, const glm::vec3& offset);
/// Sets the main camera's field of view, in degrees.
void set_main_fov(eng::Scene& scene, float fov);

}  // namespace game
