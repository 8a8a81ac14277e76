#pragma once
// The 3D backdrop of the menu scenes: a lit ring, a camera on it, and robots on
// display made of simple shapes.

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/visual.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace game::scenes::menu {

/// How a robot on display looks: colours and the shapes that tell robots apart.
struct RobotLook {
  glm::vec4 body;
  glm::vec4 trim;
  glm::vec4 eyes;
  eng::Visual::Mesh head = eng::Visual::Mesh::Box;
  float shoulders = 1.0f;  ///< width of the torso across the shoulders
  float height = 1.0f;     ///< scale of the whole robot
  bool guard_up = false;   ///< fists raised in front of the face
};

inline constexpr RobotLook kRobotA{{0.15f, 0.35f, 0.85f, 1.0f}, {0.8f, 0.82f, 0.88f, 1.0f},
                                   {0.3f, 0.9f, 1.0f, 1.0f}, eng::Visual::Mesh::Box, 1.0f, 1.0f, true};
/// The three opponents, in the order they are fought.
inline constexpr RobotLook kOpponentLooks[3] = {
    {{0.8f, 0.12f, 0.1f, 1.0f}, {0.15f, 0.25f, 0.7f, 1.0f}, {0.4f, 0.9f, 1.0f, 1.0f}, eng::Visual::Mesh::Box, 1.35f,
     1.05f, false},
    {{0.95f, 0.8f, 0.1f, 1.0f}, {0.1f, 0.1f, 0.12f, 1.0f}, {1.0f, 0.15f, 0.1f, 1.0f}, eng::Visual::Mesh::Cylinder,
     0.85f, 0.95f, false},
    {{0.45f, 0.15f, 0.65f, 1.0f}, {0.1f, 0.6f, 0.6f, 1.0f}, {1.0f, 0.3f, 0.9f, 1.0f}, eng::Visual::Mesh::Sphere, 1.2f,
     1.2f, true},
};

/// The ring, its posts and ropes, the light over it and the main camera looking at
/// the middle of the ring from the front.
void ring_backdrop(eng::Scene& scene);

/// A robot standing at `position` and turned to face the camera.
eng::GameObject& display_robot(eng::Scene& scene, std::string name, eng::GameObject* parent, const RobotLook& look,
                               glm::vec3 position);

/// A gold crown on the head of a robot on display (a beaten opponent, the champion).
eng::GameObject& crown(eng::Scene& scene, eng::GameObject& robot);

}  // namespace game::scenes::menu
