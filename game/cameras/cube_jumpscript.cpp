#include "game/cameras/cube_jumpscript.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/cameras/arc.h"

namespace game {

void cube_jumpscript::on_frame() {
  const float share = 2.0f * clock().delta();
  const eng::Input& input = engine().input();
  eng::GameObject& self = object();
  auto pull = [&](const eng::GameObject* to) {
    self.set_position(arc_about_origin(self.position(), to->position(), share));
  };
  if (input.key_held("space") && midObj) pull(midObj);
  if (input.key_held("a") && finalObj) pull(finalObj);
}

}  // namespace game
