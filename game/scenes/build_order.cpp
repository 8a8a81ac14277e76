/*
 * Registers the game's scenes with the engine by number and name, each with a builder wrapped so
 * that the player's settings follow it.
 */
#include <string>

#include "engine/engine.h"
#include "game/scenes/builders.h"
#include "game/settings/settings.h"

namespace game::scenes {

namespace {
// Every scene opens with the player's key badges and fight keys in place.
eng::SceneBuilder with_settings(void (*build)(eng::Scene&)) {
  return [build](eng::Scene& scene) {
    // Building comes first, so that the settings find the scene's objects in place.
    build(scene);
    settings::apply_to_scene(scene);
  };
}
}  // namespace

void register_build_order(eng::Engine& engine) {
  engine.register_scene(scene_no::kMainMenu, "MainMenu", with_settings(build_main_menu));
  engine.register_scene(scene_no::kPlayerSelection, "PlayerSelection", with_settings(build_player_selection));
  engine.register_scene(scene_no::kEntrance, "Entrance", with_settings(build_entrance));
  // The rounds share one builder and differ by scene number: scene 3 is named "Round1", scene 12
  // "Round10".
  for (const Round& round : rounds())
    engine.register_scene(round.scene, "Round" + std::to_string(round_number(round.scene)), with_settings(build_fight));
  engine.register_scene(scene_no::kChampion, "Champion", with_settings(build_champion));
  engine.register_scene(scene_no::kVersus, "Versus", with_settings(build_versus_fight));
}

}  // namespace game::scenes
