#pragma once
// Carried by robot B's forward walk in a fight; the state's clip does the work, so it has nothing to add.

#include "engine/anim/animator.h"

namespace game {

class walkfwdB : public eng::StateComponent {};

}  // namespace game
