#include "game/fight/OpponentDistanceFeed.h"

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/services/log.h"
#include "game/fight/scriptManager.h"

namespace game {

void OpponentDistanceFeed::on_create() {
  anim_ = object().get<eng::Animator>();
  missing(anim_, "animation controller on " + object().name());
  robot_A_ = scene().find_with_tag("Robo_ACol");
  missing(robot_A_, "object tagged Robo_ACol");
}

void OpponentDistanceFeed::on_physics_step() {
  if (!anim_) return;
  anim_->set_float("distance", scriptManager::disAB);
  if (robot_A_) anim_->set_float("gap", object().position().z - robot_A_->position().z);
}

}  // namespace game
