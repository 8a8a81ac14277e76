#pragma once
// Tells robot B's animation controller how far away robot A is, so that its own
// transitions walk it in and out of its attacking range. Sits on robot B's object;
// copies the fight loop's `disAB` into the float parameter "distance" on every
// physics step. The builder adds it after the round controller, so it reads the
// distance of the same step.

#include <string_view>

#include "engine/scene/component.h"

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
};

}  // namespace game
