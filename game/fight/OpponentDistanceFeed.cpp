/*
 * Feeds robot B's animator the distance between the robots and the time robot A has stood still
 * out of reach. That time builds up in settled_ from step to step, with last_A_ as the position to
 * compare against.
 */
#include "game/fight/OpponentDistanceFeed.h"

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/services/log.h"
#include "engine/time/time.h"
#include "game/assets/robot_controllers.h"
#include "game/assets/tags.h"
#include "game/fight/scriptManager.h"

namespace game {

void OpponentDistanceFeed::on_create() {
  anim_ = object().get<eng::Animator>();
  missing(anim_, "animation controller on " + object().name());
  robot_A_ = scene().find_with_tag(tags::Robo_ACol);
  missing(robot_A_, "object tagged Robo_ACol");
  // Without this the first step would measure from the origin, take it for a move and clear the
  // opening kWalkInPause.
  if (robot_A_) last_A_ = robot_A_->position();
}

void OpponentDistanceFeed::on_physics_step() {
  if (!anim_) return;
  anim_->set_float("distance", scriptManager::disAB);
  if (!robot_A_) return;
  const glm::vec3 at = robot_A_->position();
  // A step that moves robot A starts the wait again; so does robot A within reach.
  const bool stands = glm::distance(at, last_A_) < kStill;
  last_A_ = at;
  settled_ = stands && scriptManager::disAB > assets::kWalkInAbove ? settled_ + clock().delta() : 0.0f;
  anim_->set_float("settled", settled_);
}

}  // namespace game
