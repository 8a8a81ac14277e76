#include "game/cameras/Main_CircleAroundScript.h"

#include "engine/scene/game_object.h"
#include "engine/ui/widgets.h"
#include "game/cameras/ForePlayCam.h"
#include "game/shared/fields.h"
#include "game/cameras/orbit.h"
#include "game/cameras/robot_walk.h"
#include "game/shared/lookup.h"

namespace game {

void Main_CircleAroundScript::on_start() {
  hide(Bell);
}

void Main_CircleAroundScript::on_frame() {
  if (!robot_walk::isLanded) return;
  // Every frame, not once: the countdown may have switched the follow camera back.
  set_enabled(object().get<ForePlayCam>(), false);
  show(Bell);
  orbit_step(object(), pivot, static_cast<float>(speed), true);
}

}  // namespace game
