/*
 * Turns robot B towards robot A each frame and converts volume contacts into damage. The entering
 * volume's tag and robot A's attack flags pick a row of the blow table; its effect lowers the
 * shared health by the round's tier and sets off a trigger or a named sequence. The last kick
 * differs: it only schedules the drop to zero. Creation finds robot A, and start-up copies that
 * pointer for on_frame to use.
 */
#include "game/hits/lookatMe_B.h"

#include "engine/anim/animator.h"
#include "engine/anim/hold.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/services/log.h"
#include "game/assets/tags.h"
#include "game/fight/round_tiers.h"
#include "game/fight/scriptManager.h"
#include "game/hits/damage_B.h"
#include "game/hits/reaction.h"

namespace game {

namespace {
// The last kick leaves robot B standing this long before it falls.
constexpr double kLastKickDelay = 0.5;

// By the round the fight plays by: a practice may lend another round's tiers.
float damage(const eng::Engine& engine, BlowOnB blow) { return damage_to_B(blow, tiers_scene(engine)); }
}  // namespace

const eng::OperationTable& lookatMe_B::operations() const {
  using L = lookatMe_B;
  // The name "death_B" here must match the one last_kick_landed passes to call_later.
  static const eng::OperationTable table{
      restart_op("R_punchCO", &L::R_punchCO),
      restart_op("comboPunchReceive_B", &L::comboPunchReceive_B),
      restart_op("SmashReceive", &L::SmashReceive),
      eng::op("death_B", &L::death_B),
  };
  return table;
}

void lookatMe_B::on_create() {
  Robo_AA = scene().find_with_tag(tags::Robo_ACol);
  Anim_B = object().get<eng::Animator>();
}

void lookatMe_B::on_start() {
  Robo_A = Robo_AA;
  // health_B refers to FightState's static, which outlives the scene, so every fight has to refill
  // it here.
  health_B = 100.0f;
}

void lookatMe_B::on_frame() {
  if (!Robo_A) {
    // Robot A is looked up only at creation, so if it was not found this is logged again on every
    // frame.
    log().write("Robot_A not found");
    return;
  }
  object().face(Robo_A->position());
}

void lookatMe_B::on_trigger_enter(eng::Volume& other) {
  using S = scriptManager;
  using L = lookatMe_B;
  // Robot A is in one attack state at a time, so one entry matches one row at most.
  static const BlowRule<L> rules[] = {
      {{tags::ARHC, ""}, &S::isR_punch, &L::punch_landed},
      {{tags::ALFC, ""}, &S::isSuperKick, &L::last_kick_landed},
      {{tags::ARHC, ""}, &S::isJabCross, &L::jab_cross_landed},
      {{tags::ARHC, ""}, &S::iscomboPunch_A, &L::power_punch_landed},
      {{tags::ARFC, ""}, &S::isJabCross, &L::jab_cross_landed},
      {{tags::ARFC, ""}, &S::isFlipKick, &L::flip_kick_landed},
      {{tags::ARFC, ""}, &S::isLegSweep, &L::leg_sweep_landed},
      {{tags::ARFC, tags::ARLC}, &S::isKick1_A, &L::kick_landed},
      {{tags::ALFC, ""}, &S::isKick2_A, &L::power_kick_landed},
  };
  // Rows that share a tag are told apart by the flag: an ARFC entry runs leg_sweep_landed while
  // isLegSweep is up, but kick_landed while isKick1_A is. With no matching flag up, the contact
  // costs nothing.
  apply_blow_rules<L>(*this, rules, other.tag());
}

void lookatMe_B::death_B() { health_B = 0.0f; }

void lookatMe_B::punch_landed() { start_sequence("R_punchCO", R_punchCO()); }

void lookatMe_B::last_kick_landed() {
  if (Anim_B) Anim_B->set_trigger("bodyHit");
  // This blow takes no health now; death_B later sets it to zero, whatever the tier or the health
  // left.
  call_later("death_B", kLastKickDelay);
}

void lookatMe_B::jab_cross_landed() {
  if (Anim_B) Anim_B->set_trigger("JabCrossReceive_B");
  health_B -= damage(engine(), BlowOnB::JabCross);
}

void lookatMe_B::power_punch_landed() {
  log().write("combo Punch is being played");
  start_sequence("comboPunchReceive_B", comboPunchReceive_B());
}

void lookatMe_B::flip_kick_landed() {
  if (Anim_B) Anim_B->set_trigger("uppercut");
  health_B -= damage(engine(), BlowOnB::FlipKick);
}

void lookatMe_B::leg_sweep_landed() {
  health_B -= damage(engine(), BlowOnB::LegSweep);
  if (Anim_B) Anim_B->set_trigger("LegSweepReceive_B");
}

// Two volumes, ARFC and ARLC, lead here and each entry counts: in tier 1 one costs 6, both cost
// 12.
void lookatMe_B::kick_landed() { start_sequence("SmashReceive", SmashReceive()); }

void lookatMe_B::power_kick_landed() {
  health_B -= damage(engine(), BlowOnB::PowerKick);
  if (Anim_B) Anim_B->set_trigger("KickReceive2");
}

// The reactions take their damage in their first step, which runs as they start.
eng::Sequence lookatMe_B::R_punchCO() {
  // This is a plain function, not a coroutine, so the damage falls when it is called, before
  // start_sequence receives the hold. Each restart by name therefore charges again.
  health_B -= damage(engine(), BlowOnB::Punch);
  return eng::hold_bool(Anim_B, "R_PunchReceive", 0.6);
}

eng::Sequence lookatMe_B::comboPunchReceive_B() {
  health_B -= damage(engine(), BlowOnB::PowerPunch);
  return eng::hold_bool(Anim_B, "ComboPunchReceive_B", 0.1);
}

eng::Sequence lookatMe_B::SmashReceive() {
  health_B -= damage(engine(), BlowOnB::Kick);
  return eng::hold_bool(Anim_B, "R_SmashReceive", 0.1);
}

}  // namespace game
