#include "game/cameras/WalkBwdScript.h"

#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/assets/RingRopes.h"
#include "game/fight/fight_state.h"

namespace game {

void WalkBwdScript::on_state_enter(eng::Animator& animator) {
  Robo_A = eng::find_body(animator.object());
  Ropes = ropes_of(animator.object().scene());
}

// Both buttons held: the two steps cancel out.
void WalkBwdScript::on_state_update(eng::Animator& animator) {
  if (!Robo_A) return;
  eng::GameObject& robot = Robo_A->object();
  const float step = speed * animator.clock().delta();
  const glm::vec3 from = robot.position();
  if (FightState::retreat) robot.move_along_own_axes({0.0f, 0.0f, -step});
  if (FightState::proceed && !FightState::stopMoving) robot.move_along_own_axes({0.0f, 0.0f, step});
  if (Ropes) robot.set_position(Ropes->walk(from, robot.position()));
}

}  // namespace game
