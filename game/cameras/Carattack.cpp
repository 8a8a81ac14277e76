/*
 * Plays the ram as a chain of timed steps: the trigger starts the knock-up, method takes the
 * health 1.5 seconds later, and Delay swaps the car for the robot 2.5 seconds after that, 4
 * seconds from contact.
 */
#include "game/cameras/Carattack.h"

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "game/assets/tags.h"
#include "game/fight/fight_state.h"
#include "game/shared/fields.h"

namespace game {

namespace {
constexpr double kBackOffSeconds = 1.5;
constexpr double kTurnBackSeconds = 2.5;
}  // namespace

const eng::OperationTable& Carattack::operations() const {
  static const eng::OperationTable table{
      eng::op("method", &Carattack::method),
      eng::op("Delay", &Carattack::Delay),
  };
  return table;
}

void Carattack::on_start() { carback = false; }

void Carattack::on_trigger_enter(eng::Volume& other) {
  log().write("logomain");
  if (other.tag() != tags::Robo_BCol) return;
  log().write("logo");
  if (auto* anim = other.object().get<eng::Animator>()) anim->set_trigger("uppercut");
  carback = true;
  call_later("method", kBackOffSeconds);
}

void Carattack::method() {
  carback = false;
  // Withdraws the trigger if the animator has not used it yet, so the uppercut cannot fire late.
  if (eng::Animator* enemy = Enem ? Enem->get<eng::Animator>() : nullptr) enemy->reset_trigger("uppercut");
  // A loss of 10 just reaches the crowd's kBigBlow, so the ram draws a swell as well as an impact.
  FightState::health_B -= kDamage;
  if (auto* own = object().get<eng::Animator>()) own->set_bool("Trans", true);
  object().local_scale = glm::vec3(1.0f);
  call_later("Delay", kTurnBackSeconds);
}

void Carattack::Delay() {
  object().hide();
  set_shown(realrobot, true);
}

}  // namespace game
