#pragma once
// A camera for the renderer; the scene's main camera is the first one marked main.

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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

  /// A shot the picture cuts to instead of the camera's own place (a close-up of a
  /// blow, the winner after a knock-out): drawn only, like `shake`, while the
  /// game's camera moves on underneath.
  struct Shot {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fov = 60.0f;
  };
  std::optional<Shot> cut;
  /// Where the picture is drawn from: the cut while there is one, else the camera.
  Shot picture() const;
};

}  // namespace eng
