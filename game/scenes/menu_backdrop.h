#pragma once
// The 3D backdrop of the menu scenes: the fights' arena, lit, and a camera in its ring.
// The robots on show are the fights' own (assets::display_robot).

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/visual.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace game::scenes::menu {

/// The arena (ring, lamps, stands and crowd) with the mat's top at y = 0.4 and the
/// main camera looking at the middle of the ring from the front.
void ring_backdrop(eng::Scene& scene);

/// The yaw that turns a robot on show (forward +z) towards the backdrop's camera.
inline constexpr float kFacingCamera = 180.0f;

/// A gold crown on the head of a robot on display (a beaten opponent, the champion).
eng::GameObject& crown(eng::Scene& scene, eng::GameObject& robot);

}  // namespace game::scenes::menu
