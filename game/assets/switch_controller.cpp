/*
 * Builds a two-state animation controller with a single transition and none leading back, so
 * clearing the parameter later does not return it to the first state.
 */
#include "game/assets/switch_controller.h"

#include "engine/anim/animator.h"

namespace game::assets {

std::shared_ptr<const eng::ControllerAsset> switch_controller(const char* off, const char* on, const char* param) {
  auto a = std::make_shared<eng::ControllerAsset>();
  a->default_state = off;
  a->states.resize(2);
  a->states[0].name = off;
  a->states[1].name = on;
  // Starts false, so the controller waits in `off`.
  a->params = {{param, eng::ParamKind::Bool, 0.0f}};
  eng::Transition switch_on;
  switch_on.from = off;
  switch_on.to = on;
  switch_on.conditions.push_back({eng::Condition::Kind::IsTrue, param, 0.0f});
  a->transitions.push_back(std::move(switch_on));
  return a;
}

}  // namespace game::assets
