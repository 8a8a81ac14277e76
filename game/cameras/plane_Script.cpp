#include "game/cameras/plane_Script.h"

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/services/named_values.h"
#include "game/assets/tags.h"
#include "game/cameras/robot_walk.h"
#include "game/shared/fields.h"

namespace game {

void plane_Script::on_start() {
  if (land_obj) _land_pos = land_obj->position();
  set_shown(mid_Object, true);
  set_shown(Jump_Object, true);
}

void plane_Script::on_trigger_enter(eng::Volume& other) {
  if (other.tag() != tags::Robo_Col) return;
  robot_walk::isLanded = true;
  log().write(other.tag() + " from landingrobot_walk.isLanded " + eng::format_value(robot_walk::isLanded.get()));
  other.object().set_position(_land_pos);
  set_shown(RP, false);
}

}  // namespace game
