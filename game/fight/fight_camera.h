#pragma once
// The round controller's touches on the scene's main camera. Without a main camera
// each reports it once against `who` and does nothing.

#include <glm/glm.hpp>

namespace eng {
class Component;
}

namespace game {

/// Shifts the main camera by `offset` in world space.
void move_main_camera(const eng::Component& who, const glm::vec3& offset);
/// Sets the main camera's field of view, in degrees.
void set_main_fov(const eng::Component& who, float fov);

}  // namespace game
