#include "game/hits/reaction.h"

#include "engine/anim/animator.h"
#include "engine/services/log.h"
#include "engine/services/named_values.h"
#include "game/fight/scriptManager.h"

namespace game {

eng::Sequence hold_reaction(eng::Animator* anim, std::string param, double hold) {
  if (anim) anim->set_bool(param, true);
  co_await eng::wait(hold);
  if (anim) anim->set_bool(param, false);
  co_await eng::next_frame();
}

void hurt_robot_A(float damage, eng::Log& log) {
  scriptManager::health_A -= damage;
  log.write("health_A is : " + eng::format_value(scriptManager::health_A.get()));
}

}  // namespace game
