#include "game/fight/OpponentDistanceFeed.h"

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "engine/services/log.h"
#include "game/fight/scriptManager.h"

namespace game {

void OpponentDistanceFeed::on_create() {
  anim_ = object().get<eng::Animator>();
  missing(anim_, "animation controller on " + object().name());
}

void OpponentDistanceFeed::on_physics_step() {
  if (anim_) anim_->set_float("distance", scriptManager::disAB);
}

}  // namespace game
