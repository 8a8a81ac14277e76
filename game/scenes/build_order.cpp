#include <string>

#include "engine/engine.h"
#include "game/scenes/builders.h"

namespace game::scenes {

void register_build_order(eng::Engine& engine) {
  engine.register_scene(kMainMenu, "MainMenu", build_main_menu);
  engine.register_scene(kPlayerSelection, "PlayerSelection", build_player_selection);
  engine.register_scene(kEntrance, "Entrance", build_entrance);
  for (const Round& round : rounds())
    engine.register_scene(round.scene, "Round" + std::to_string(round_number(round.scene)), build_fight);
}

}  // namespace game::scenes
