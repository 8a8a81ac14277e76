/*
 * Moves the robot along its own z axis by speed times the frame's delta, so its pace does not
 * depend on the frame rate.
 */
#include "game/cameras/EntryWalkRobo.h"

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace game {

void EntryWalkRobo::on_state_update(eng::Animator& animator) {
  animator.object().move_along_own_axes({0.0f, 0.0f, static_cast<float>(speed) * animator.clock().delta()});
}

}  // namespace game
