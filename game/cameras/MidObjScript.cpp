#include "game/cameras/MidObjScript.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/cameras/arc.h"
#include "game/cameras/jump_script.h"

namespace game {

void MidObjScript::on_start() { decend = false; }

void MidObjScript::on_trigger_enter(eng::Volume&) {
  log().write("mid Collider");
  jump_script::jump_true = false;
  decend = true;
}

void MidObjScript::on_physics_step() {
  if (!decend || jump_script::jump_true || !Robo || !landing_ponit) return;
  Robo->set_position(arc_about_origin(Robo->position(), landing_ponit->position(), clock().delta()));
}

}  // namespace game
