#include "game/hits/lookAt.h"

#include "engine/anim/animator.h"
#include "engine/anim/hold.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/services/log.h"
#include "engine/ui/widgets.h"
#include "game/assets/RingRopes.h"
#include "game/assets/tags.h"
#include "game/fight/FightHold.h"
#include "game/fight/fight_state.h"
#include "game/fight/scriptManager.h"
#include "game/hits/reaction.h"
#include "game/fight/ring_marks.h"

namespace game {

namespace {

// What robot B's blows cost robot A, the same in every round.
struct DamageToA {
  float punch = 3.0f;
  float leg_sweep = 5.0f;  // per foot volume that enters
  float kick = 5.0f;
  float inverted_kick = 5.0f;
};
constexpr DamageToA kDamageToA;

// Robot A leaves the forward walk inside this distance and the backward one beyond the other.
constexpr float kStopForwardBelow = 3.0f;
constexpr float kStopBackwardFrom = 7.5f;
// How far behind robot A the ropes are looked for: about one physics step's walk.
constexpr float kRopesProbe = 0.05f;

// Whether a step back from here would go nowhere: the ropes stop it.
bool ropes_behind(const eng::GameObject& robot) {
  const RingRopes* ropes = ropes_of(robot.scene());
  if (!ropes) return false;
  const glm::vec3 from = robot.position();
  const glm::vec3 to = from - robot.forward() * kRopesProbe;
  return glm::distance(ropes->walk(from, to), from) < kRopesProbe * 0.5f;
}

}  // namespace

const eng::OperationTable& lookAt::operations() const {
  static const eng::OperationTable table{
      eng::op("OnProceedPressed", &lookAt::OnProceedPressed),
      eng::op("OnProceedUp", &lookAt::OnProceedUp),
      eng::op("OnRetreatPressed", &lookAt::OnRetreatPressed),
      eng::op("OnRetreatUp", &lookAt::OnRetreatUp),
      restart_op("Receive_Punch", &lookAt::Receive_Punch),
  };
  return table;
}

void lookAt::on_create() {
  Robo_B = scene().find_with_tag(tags::Robo_BCol);
  missing(Robo_B, "object tagged Robo_BCol");
  Anim_A = object().get<eng::Animator>();
  object().set_position(kStartMarkA);
  eng::GameObject* canvas = scene().find_any("Canvas");
  eng::GameObject* punch = canvas ? canvas->descendant("R_punch") : nullptr;
  eng::GameObject* kick = canvas ? canvas->descendant("Kick") : nullptr;
  Punch = punch ? punch->get<eng::Button>() : nullptr;
  Kick = kick ? kick->get<eng::Button>() : nullptr;
  if (!Punch || !Kick) report_missing("R_punch or Kick button under Canvas");
}

void lookAt::on_start() {
  OpponentTransform = Robo_B;
  if (OpponentTransform) OpponentTransform->set_position(kMarkB);
  stopMoving = false;
  proceed = false;
  retreat = false;
  if (Punch) Punch->object().show();
  if (Kick) Kick->object().show();
}

void lookAt::on_frame() {
  if (!OpponentTransform || !Anim_A) return report_missing("robot B or no animation controller on " + object().name());
  object().face(OpponentTransform->position());
  const float dis = FightState::disAB;
  stopMoving = dis < kStopForwardBelow;
  Anim_A->set_bool("walk_fwd", proceed && !stopMoving);
  // At the ropes, as beyond 7.5, robot A stands: a walk that goes nowhere is no guard.
  Anim_A->set_bool("walk_bwd", retreat && dis < kStopBackwardFrom && !ropes_behind(object()));
}

void lookAt::on_trigger_enter(eng::Volume& other) {
  // No blow lands on a robot A that the player cannot steer (FightHold.h).
  if (fight_covered(scene())) return;
  using S = scriptManager;
  static const BlowRule<lookAt> rules[] = {
      {{tags::BRHC, ""}, &S::isR_punch_B, &lookAt::punch_landed},
      {{tags::BRFC, tags::BLFC}, &S::isLegSweep_B, &lookAt::leg_sweep_landed},
      {{tags::BRFC, ""}, &S::isKick_B, &lookAt::kick_landed},
      {{tags::BRFC, ""}, &S::isSuperInvertedKick_B, &lookAt::inverted_kick_landed},
  };
  apply_blow_rules<lookAt>(*this, rules, other.tag());
}

void lookAt::OnProceedPressed() { proceed = true; }
void lookAt::OnProceedUp() { proceed = false; }
void lookAt::OnRetreatPressed() { retreat = true; }
void lookAt::OnRetreatUp() { retreat = false; }

void lookAt::punch_landed() { start_sequence("Receive_Punch", Receive_Punch()); }

void lookAt::leg_sweep_landed() {
  FightState::health_A -= kDamageToA.leg_sweep;
  if (Anim_A) Anim_A->set_trigger("LegSweepReceive_A");
}

void lookAt::kick_landed() { start_sequence("KickReceivee_A", KickReceivee_A()); }

void lookAt::inverted_kick_landed() { start_sequence("superKickInverted_A", superKickInverted_A()); }

// The reactions take their damage in their first step, which runs as they start.
eng::Sequence lookAt::Receive_Punch() {
  if (!fight_covered(scene())) hurt_robot_A(kDamageToA.punch, log());
  return eng::hold_bool(Anim_A, "R_PunchReceive_A", 0.1);
}

eng::Sequence lookAt::KickReceivee_A() {
  FightState::health_A -= kDamageToA.kick;
  return eng::hold_bool(Anim_A, "KickReceive_A", 2.0);
}

eng::Sequence lookAt::superKickInverted_A() {
  FightState::health_A -= kDamageToA.inverted_kick;
  return eng::hold_bool(Anim_A, "superKickInvertedReceive_A", 1.0);
}

}  // namespace game
