#include <string>

#include "engine/engine.h"
#include "game/scenes/builders.h"

namespace game::scenes {

void register_build_order(eng::Engine& engine) {
  engine.register_scene(kMainMenu, "MainMenu", build_main_menu);
  engine.register_scene(kPlayerSelection, "PlayerSelection", build_player_selection);
  engine.register_scene(kEntrance, "Entrance", build_entrance);
  for (int n = kFirstFight; n <= kLastFight; ++n)
    engine.register_scene(n, "Round" + std::to_string(n - 2), build_fight);
}

}  // namespace game::scenes
