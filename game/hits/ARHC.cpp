/*
 * Brings the clock scale back to 1 at start-up and offers two operations that take fixed amounts
 * from robot B's shared health, past the blow table and its tiers.
 */
#include "game/hits/ARHC.h"

#include "engine/anim/hold.h"
#include "engine/time/time.h"
#include "game/fight/fight_state.h"
#include "game/hits/reaction.h"

namespace game {

const eng::OperationTable& ARHC::operations() const {
  static const eng::OperationTable table{
      restart_op("SmashReceive", &ARHC::SmashReceive),
      eng::op("death_B", &ARHC::death_B),
  };
  return table;
}

void ARHC::on_start() { clock().set_scale(1.0f, "ARHC.on_start"); }

eng::Sequence ARHC::SmashReceive() {
  // The health goes down as soon as this is called, before the hold begins.
  FightState::health_B -= 1.0f;
  return eng::hold_bool(Anim_B, "R_SmashReceive", 0.1);
}

void ARHC::death_B() { FightState::health_B -= 20.0f; }

}  // namespace game
