#pragma once
// Tells robot B's animation controller how far away robot A is, so that its own
// transitions walk it in and out of its attacking range. Sits on robot B's object;
// on every physics step copies the fight loop's `disAB` into the float parameter
// "distance": robot B walks straight at robot A, or away from it, wherever robot A
// stands, so the distance alone walks it in and out. "settled" says how long robot A
// has stood out of reach: robot B
// takes a breath before it walks in after a step back, long enough for a move from
// afar (the flip kick), short enough to come for a robot A that does nothing. The
// builder adds it after the round controller, so it reads the distance of the same
// step.

#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "game/assets/robot_controllers.h"

namespace eng {
class Animator;
}

namespace game {

class OpponentDistanceFeed : public eng::Component {
 public:
  std::string_view class_name() const override { return "OpponentDistanceFeed"; }

  void on_create() override;
  void on_physics_step() override;

 private:
  eng::Animator* anim_ = nullptr;
  eng::GameObject* robot_A_ = nullptr;
  glm::vec3 last_A_{0.0f};
  // A round opens with robot B walking straight in.
  float settled_ = assets::kWalkInPause;
  static constexpr float kStill = 1e-4f;  ///< units a step may move robot A and still stand
};

}  // namespace game
