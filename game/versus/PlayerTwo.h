#pragma once
// Player 2's hands on robot B in a versus fight. The attacks start robot B's own
// routines (the round controller's timed sequences, with their own hold times); the
// steps walk robot B in and back the way the fight loop walks it in a round, inside
// the ropes, by telling robot B's controller the distance its walks go by (the job
// the distance feed does in a round). The round controller decides nothing for robot B
// here: its automatic attacks are off in the versus scene.
//
// A press that cannot act now does nothing, as player 1's do: robot B mid-move, hit
// or down, the round over, the fight paused or covered. Like player 1's attacks,
// player 2's wait for both robots to stand idle, or go while a step is held.

#include <string_view>

#include "engine/scene/component.h"
#include "engine/services/static_value.h"

namespace eng {
class Animator;
}

namespace game {
class scriptManager;
}

namespace game::versus {

class PlayerTwo : public eng::Component {
 public:
  std::string_view class_name() const override { return "PlayerTwo"; }
  const eng::OperationTable& operations() const override;

  scriptManager* round = nullptr;  ///< set by the scene

  /// The step buttons held, as robot A's are lookAt.proceed and lookAt.retreat.
  static inline eng::Static<bool> forward{"PlayerTwo.forward", false};
  static inline eng::Static<bool> back{"PlayerTwo.back", false};

  void on_start() override;
  void on_physics_step() override;

  void P2Punch();
  void P2Kick();
  void P2InvertedKick();
  void P2LegSweep();
  void P2ForwardDown();
  void P2ForwardUp();
  void P2BackDown();
  void P2BackUp();

  /// Whether an attack pressed now would be taken; the screen draws player 2's
  /// attack buttons "not ready" while it is false.
  bool attack_taken() const;
  /// Why an attack pressed now would be refused; empty while it would be taken.
  std::string_view refusal() const;

  /// Robot B walks in no closer than robot A does, and back no further.
  static constexpr float kStopForwardBelow = 3.0f;
  static constexpr float kStopBackwardFrom = 7.5f;

 private:
  void attack(std::string_view op, const char* routine, bool leg);
  eng::Animator* anim_B_ = nullptr;
};

}  // namespace game::versus
