#pragma once
// The shape of every attack and reaction: raise one bool of a controller, wait,
// lower it, then one frame so the controller sees it down before anything restarts.

#include <string>

#include "engine/sequence/sequence.h"
#include "engine/services/static_value.h"

namespace eng {

class Animator;

/// `param` of `anim` (and `flag`, if given) up for `seconds` of game time, then down,
/// then one frame. A missing controller only loses the animation.
Sequence hold_bool(Animator* anim, std::string param, double seconds, Static<bool>* flag = nullptr);

}  // namespace eng
