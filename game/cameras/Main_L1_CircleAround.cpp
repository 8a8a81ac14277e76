/*
 * Finds its pivot by name once, at creation, and leaves each frame's movement to orbit_step.
 */
#include "game/cameras/Main_L1_CircleAround.h"

#include "game/cameras/orbit.h"
#include "game/shared/lookup.h"

namespace game {

void Main_L1_CircleAround::on_create() { pivot = find_named(*this, "Tracking point"); }

void Main_L1_CircleAround::on_frame() { orbit_step(object(), pivot, Rot_Speed, false); }

}  // namespace game
