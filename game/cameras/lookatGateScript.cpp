#include "game/cameras/lookatGateScript.h"

#include "engine/scene/game_object.h"
#include "game/cameras/RayCastOnDoor.h"

namespace game {

void lookatGateScript::on_frame() {
  if (RayCastOnDoor::AretheyIn && LookatPt) object().face(LookatPt->position());
}

}  // namespace game
