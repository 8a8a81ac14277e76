#pragma once
// A camera for the renderer; the scene's main camera is the first one marked main.

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace eng {

class Camera : public Component {
 public:
  std::string_view class_name() const override { return "Camera"; }
  bool has_hooks() const override { return false; }
  /// Vertical field of view in degrees.
  float fov = 60.0f;
  float near_plane = 0.1f;
  float far_plane = 300.0f;
  bool main = true;
  /// Added to the eye where the picture is drawn, never to the object: a shake that
  /// moves what the player sees and nothing the game computes.
  glm::vec3 shake{0.0f};
};

}  // namespace eng
