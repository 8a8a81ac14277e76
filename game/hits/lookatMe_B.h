#pragma once
// Robot B's hit receiver, on robot B's object: keeps robot B turned towards robot A
// and turns robot A's blows into lost health, by the round's tier, and reactions.

#include "engine/scene/component.h"
#include "game/fight/fight_state.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

namespace game {

class lookatMe_B : public eng::Component {
 public:
  std::string_view class_name() const override { return "lookatMe_B"; }
  const eng::OperationTable& operations() const override;

  /// Robot B's health, 0 to 100; 30 until the first fight's start-up sets it to 100.
  static inline eng::Static<float>& health_B = FightState::health_B;

  eng::GameObject* Robo_AA = nullptr;  ///< robot A, found by the tag "Robo_ACol"
  eng::GameObject* Robo_A = nullptr;   ///< robot A's position, taken at start-up
  eng::Animator* Anim_B = nullptr;     ///< on this object, taken at creation

  void on_create() override;
  void on_start() override;
  void on_frame() override;
  void on_trigger_enter(eng::Volume& other) override;

  // Reactions, restarted by name on every blow.
  eng::Sequence R_punchCO();
  eng::Sequence comboPunchReceive_B();
  eng::Sequence SmashReceive();

 private:
  /// The last kick's end: called 0.5 s of game time after its contact.
  void death_B();
  // Effects of the blow table, one per blow of robot A.
  void punch_landed();
  void last_kick_landed();
  void jab_cross_landed();
  void power_punch_landed();
  void flip_kick_landed();
  void leg_sweep_landed();
  void kick_landed();
  void power_kick_landed();
};

}  // namespace game
