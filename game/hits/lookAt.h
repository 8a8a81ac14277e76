#pragma once
// Robot A's hit receiver, on robot A's object: puts both robots on their marks when
// a fight opens, keeps robot A turned towards robot B, turns the step buttons into
// the step flags and the walk bools, and turns robot B's blows into lost health.

#include "engine/scene/component.h"
#include "game/fight/fight_state.h"

namespace eng {
class Animator;
class Button;
class GameObject;
}  // namespace eng

namespace game {

class lookAt : public eng::Component {
 public:
  std::string_view class_name() const override { return "lookAt"; }
  const eng::OperationTable& operations() const override;

  // ---- Fight state: FightState's, under lookAt's names ----
  /// The robots are closer than 3 units: robot A may not walk forward.
  static inline eng::Static<bool>& stopMoving = FightState::stopMoving;
  /// The forward step button is held.
  static inline eng::Static<bool>& proceed = FightState::proceed;
  /// The backward step button is held.
  static inline eng::Static<bool>& retreat = FightState::retreat;

  eng::Animator* Anim_A = nullptr;             ///< on this object, taken at creation
  eng::GameObject* Robo_B = nullptr;           ///< found by the tag "Robo_BCol"
  eng::GameObject* OpponentTransform = nullptr;  ///< robot B's position, taken at start-up
  eng::Button* Punch = nullptr;                ///< "R_punch" under "Canvas"
  eng::Button* Kick = nullptr;                 ///< "Kick" under "Canvas"

  void on_create() override;
  void on_start() override;
  void on_frame() override;
  void on_trigger_enter(eng::Volume& other) override;

  // Step buttons.
  void OnProceedPressed();
  void OnProceedUp();
  void OnRetreatPressed();
  void OnRetreatUp();

  /// Robot B's right punch landed: 3 off robot A's health and a short flinch.
  eng::Sequence Receive_Punch();

 private:
  eng::Sequence KickReceivee_A();
  eng::Sequence superKickInverted_A();
  // Effects of the blow table, one per blow of robot B.
  void punch_landed();
  void leg_sweep_landed();
  void kick_landed();
  void inverted_kick_landed();
};

}  // namespace game
