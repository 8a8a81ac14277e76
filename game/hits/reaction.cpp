/*
 * Subtracts before it logs, so the line carries the health after the blow: 3 off 100 reports 97.
 */
#include "game/hits/reaction.h"

#include "engine/services/log.h"
#include "engine/services/named_values.h"
#include "game/fight/fight_state.h"

namespace game {

void hurt_robot_A(float damage, eng::Log& log) {
  FightState::health_A -= damage;
  log.write("health_A is : " + eng::format_value(FightState::health_A.get()));
}

}  // namespace game
