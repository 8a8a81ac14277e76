#pragma once
// Walks robot A under the on-screen joystick and keeps it facing its opponent. The
// stick sets where robot A stands; robot B only pulls it a little each frame.

#include "engine/scene/component.h"

namespace eng {
class Animator;
}

namespace game {

class NewLookAt : public eng::Component {
 public:
  std::string_view class_name() const override { return "NewLookAt"; }

  eng::GameObject* Robo_B = nullptr;    ///< the point robot A is nudged towards
  eng::Animator* Anim_A = nullptr;      ///< replaced at start-up by the one on this object
  eng::GameObject* Opponent = nullptr;  ///< what robot A faces
  float X_sensitivity = 1.0f;
  float Y_sensitivity = 1.0f;

  void on_start() override;
  void on_physics_step() override;
  void on_frame() override;
  void on_trigger_stay(eng::Volume& other) override;
  void on_trigger_exit(eng::Volume& other) override;

 private:
  float X = 0.0f;  ///< robot A's x
  float Y = 0.0f;  ///< robot A's z
  /// Touching robot B's volume; not the fight's flag of the same name.
  bool stopMoving = false;
};

}  // namespace game
