#pragma once
// Carried by robot A's walking states in a fight: steps robot A back while the back
// button is held, and forward while the forward button is held and there is room.
// Neither step takes robot A through the ring's ropes.

#include "engine/anim/animator.h"

namespace eng {
class Body;
}

namespace game {

class RingRopes;

class WalkBwdScript : public eng::StateComponent {
 public:
  float speed = 3.0f;  ///< units per second

  void on_state_enter(eng::Animator& animator) override;
  void on_state_update(eng::Animator& animator) override;

 protected:
  eng::Body* Robo_A = nullptr;  ///< looked up again on every entry
  const RingRopes* Ropes = nullptr;  ///< the scene's, looked up with Robo_A; none: no bound
};

}  // namespace game
