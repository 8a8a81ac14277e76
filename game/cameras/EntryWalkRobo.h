#pragma once
// Carried by an entering robot's walking state: walks the robot straight ahead while
// the state plays.

#include "engine/anim/animator.h"

namespace game {

class EntryWalkRobo : public eng::StateComponent {
 public:
  int speed = 1;  ///< units per second

  void on_state_update(eng::Animator& animator) override;
};

}  // namespace game
