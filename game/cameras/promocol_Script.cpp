#include "game/cameras/promocol_Script.h"

#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"

namespace game {

void promocol_Script::on_trigger_enter(eng::Volume& other) {
  if (other.tag() != "A") return;
  if (auto* anim = other.object().get_in_ancestors<eng::Animator>()) anim->set_bool("Jump", true);
}

}  // namespace game
