#include "game/cameras/robot_walk.h"

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace game {

void robot_walk::on_start() {
  isLanded = false;
  Anim_A = object().get<eng::Animator>();
}

void robot_walk::on_frame() {
  if (isLanded) {
    if (Anim_A) Anim_A->set_bool("Landed", true);
  } else {
    object().move_along_own_axes({0.0f, 0.0f, Speed * clock().delta()});
  }
  if (Robo_B) object().face(Robo_B->position());
}

}  // namespace game
