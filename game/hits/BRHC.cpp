#include "game/hits/BRHC.h"

#include "engine/anim/hold.h"
#include "engine/physics/physics.h"
#include "game/assets/tags.h"
#include "game/fight/fight_state.h"
#include "game/hits/reaction.h"

namespace game {

const eng::OperationTable& BRHC::operations() const {
  static const eng::OperationTable table{restart_op("health_Dec", &BRHC::health_Dec)};
  return table;
}

void BRHC::on_trigger_enter(eng::Volume& other) {
  if (other.tag() != tags::ABC) return;
  // A robot A that is attacking gets away with only its own receiver's damage.
  if (!FightState::isR_punch_B || FightState::isA_attacking) return;
  start_sequence("health_Dec", health_Dec());
}

eng::Sequence BRHC::health_Dec() {
  hurt_robot_A(3.0f, log());
  return eng::hold_bool(Anim_A, "R_PunchReceive_A", 0.6);
}

}  // namespace game
