#include "game/cameras/SceneOneSmoothCam.h"

#include "game/shared/lookup.h"

namespace game {

void SceneOneSmoothCam::on_create() { target = find_named(*this, "Tracking point"); }

}  // namespace game
