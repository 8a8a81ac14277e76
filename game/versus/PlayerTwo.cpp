#include "game/versus/PlayerTwo.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/scene/scene.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/assets/robot_controllers.h"
#include "game/fight/FightHold.h"
#include "game/fight/ring_marks.h"
#include "game/fight/scriptManager.h"

namespace game::versus {

namespace {

// Robot B's states from which an attack starts (its controller's "ready" states).
bool ready_state(const eng::Animator& anim) {
  static const int kReady[] = {eng::Animator::hash("Base Layer.ReadyIdle"), eng::Animator::hash("Base Layer.dizzy_Idle"),
                               eng::Animator::hash("Base Layer.WalkFwd_B"), eng::Animator::hash("Base Layer.WalkBwd_B")};
  const int now = anim.current_state_hash();
  for (int h : kReady)
    if (now == h) return true;
  return false;
}

// An attack routine holds one of these from its start to its end.
bool attack_held(const eng::Animator& anim) {
  for (const char* p : {"LegSweep_B", "Kick_B", "R_Punch_B", "superInvertedKick_B"})
    if (anim.get_bool(p)) return true;
  return false;
}

// What robot B's controller is told, so that it walks as player 2 holds the steps: a
// distance past its walk-in mark and long settled, under its back-off mark, or inside
// the band where it stands.
constexpr float kFar = 100.0f;
constexpr float kNear = 0.0f;
constexpr float kSettled = 100.0f;

}  // namespace

const eng::OperationTable& PlayerTwo::operations() const {
  using P = PlayerTwo;
  static const eng::OperationTable table{
      eng::op("P2Punch", &P::P2Punch),
      eng::op("P2Kick", &P::P2Kick),
      eng::op("P2InvertedKick", &P::P2InvertedKick),
      eng::op("P2LegSweep", &P::P2LegSweep),
      eng::op("P2ForwardDown", &P::P2ForwardDown),
      eng::op("P2ForwardUp", &P::P2ForwardUp),
      eng::op("P2BackDown", &P::P2BackDown),
      eng::op("P2BackUp", &P::P2BackUp),
  };
  return table;
}

// The round controller finds robot B at its creation.
void PlayerTwo::on_start() {
  if (!missing(round, "round controller") && !missing(round->Robo_B, "robot B"))
    anim_B_ = round->Robo_B->get<eng::Animator>();
  forward = false;
  back = false;
}

void PlayerTwo::on_physics_step() {
  if (!anim_B_) return;
  const float d = FightState::disAB;
  const bool in = forward && !back && d >= kStopForwardBelow;
  const bool out = back && !forward && d < kStopBackwardFrom;
  anim_B_->set_float("distance", in ? kFar : out ? kNear : assets::kStandingDistance);
  anim_B_->set_float("settled", in ? kSettled : 0.0f);
}

std::string_view PlayerTwo::refusal() const {
  if (!round || !anim_B_) return "no robot B";
  if (FightState::isWin || FightState::isLose || FightState::health_A <= 0.0f || FightState::health_B <= 0.0f)
    return "the round is over";
  if (clock().scale() == 0.0f || fight_covered(scene())) return "the fight is held";
  if (!ready_state(*anim_B_) || attack_held(*anim_B_)) return "robot B is busy";
  if (!FightState::isClick_enable && !forward && !back) return "both robots must stand idle, or a step button be held";
  return {};
}

bool PlayerTwo::attack_taken() const { return refusal().empty(); }

void PlayerTwo::attack(std::string_view op, const char* routine, bool leg) {
  if (const std::string_view why = refusal(); !why.empty()) {
    log().write("PlayerTwo: " + std::string(op) + " refused: " + std::string(why));
    return;
  }
  // A leg attack from its window puts robot A where the blow lands, as robot B's own
  // leg attacks do in a round.
  if (leg && FightState::LegSweep_B_enabled && round->Robo_A) round->Robo_A->local_position = kLegAttackMarkA;
  round->start_attack_B(routine);
}

void PlayerTwo::P2Punch() { attack("P2Punch", "R_Punchh_B", false); }
void PlayerTwo::P2Kick() { attack("P2Kick", "Kick_BB", true); }
void PlayerTwo::P2InvertedKick() { attack("P2InvertedKick", "superInvertedKick_B", false); }
void PlayerTwo::P2LegSweep() { attack("P2LegSweep", "LegSweep_B", true); }
void PlayerTwo::P2ForwardDown() { forward = true; }
void PlayerTwo::P2ForwardUp() { forward = false; }
void PlayerTwo::P2BackDown() { back = true; }
void PlayerTwo::P2BackUp() { back = false; }

}  // namespace game::versus
