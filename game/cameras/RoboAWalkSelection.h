#pragma once
// Carried by robot A's walk in the selection scene; the state's clip does the work, so it has nothing to add.

#include "engine/anim/animator.h"

namespace game {

class RoboAWalkSelection : public eng::StateComponent {};

}  // namespace game
