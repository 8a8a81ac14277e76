#pragma once
// The car robot A turns into: a small coupe in robot A's own colours (blue body, white
// cabin, its cyan visor for headlights), built under one object that the fight shows
// and moves. Its front is the object's +z, its wheels on the object's floor.

#include "engine/scene/scene.h"

namespace game::assets {

/// The car, named `name`, with its parts beneath it; hidden.
eng::GameObject& build_car(eng::Scene& scene, const char* name);

}  // namespace game::assets
