#pragma once
// Carried by the jump of a promotional entrance; the state's clip does the work, so it has nothing to add.

#include "engine/anim/animator.h"

namespace game {

class promoJumpScrpt : public eng::StateComponent {};

}  // namespace game
