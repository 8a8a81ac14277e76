#pragma once
// The smooth follow camera that both ForePlayCam (entrance) and SceneOneSmoothCam
// (fights) are: behind the target along its heading and `height` above it, turning
// and rising with damping, looking at it. Runs late, after whatever moved the target.

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace game {

struct FollowTuning {
  float distance;         ///< units behind the target
  float height;           ///< units above the target
  float rotationDamping;  ///< share of the yaw gap closed per second
  float heightDamping;    ///< share of the height gap closed per second
};

/// One frame of the follow: the camera's new position (it then faces the target).
/// Yaws in degrees; the yaw takes the shorter way round.
glm::vec3 follow_step(const glm::vec3& camera, float camera_yaw, const glm::vec3& target, float target_yaw,
                      const FollowTuning& tuning, float dt);

class SmoothFollow : public eng::Component {
 public:
  eng::GameObject* target = nullptr;
  float distance = 10.0f;
  float height = 5.0f;
  float rotationDamping = 3.0f;
  float heightDamping = 2.0f;

  void on_late_frame() override;
};

}  // namespace game
