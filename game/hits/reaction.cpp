#include "game/hits/reaction.h"

#include "engine/services/log.h"
#include "engine/services/named_values.h"
#include "game/fight/scriptManager.h"

namespace game {

void hurt_robot_A(float damage, eng::Log& log) {
  scriptManager::health_A -= damage;
  log.write("health_A is : " + eng::format_value(scriptManager::health_A.get()));
}

}  // namespace game
