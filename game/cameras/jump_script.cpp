#include "game/cameras/jump_script.h"

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/assets/tags.h"
#include "game/cameras/MidObjScript.h"
#include "game/cameras/arc.h"
#include "game/shared/fields.h"

namespace game {

void jump_script::on_start() {
  set_shown(RP, false);
  jump_true = false;
}

void jump_script::on_trigger_enter(eng::Volume& other) {
  if (other.tag() != tags::Robo_Col) return;
  set_shown(RP, true);
  if (anim_Robo) anim_Robo->set_trigger("jumpEnter");
  log().write("jump collider here");
  jump_true = true;
}

void jump_script::on_late_frame() {
  if (!jump_true || MidObjScript::decend || !Robo || !mid_Obj) return;
  Robo->set_position(arc_about_origin(Robo->position(), mid_Obj->position(), clock().delta()));
}

}  // namespace game
