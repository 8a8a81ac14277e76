#pragma once
// One builder per scene of the build order. Each builder creates every object,
// tag, name, field value and binding its scene's components rely on.

#include "game/rounds.h"  // the scene numbers

namespace eng {
class Engine;
class Scene;
}  // namespace eng

namespace game::scenes {

/// Scenes 0 to 14; scene 1 is also known by its name "PlayerSelection".
void register_build_order(eng::Engine& engine);

void build_main_menu(eng::Scene& scene);
void build_player_selection(eng::Scene& scene);
void build_entrance(eng::Scene& scene);
/// Scenes 3 to 12: one ring, one round; the scene's number picks the opponent.
void build_fight(eng::Scene& scene);
/// Scene 13: the champion on the podium, the campaign's figures, HOME and PLAY AGAIN.
void build_champion(eng::Scene& scene);
/// Scene 14: a round of a versus set, robot B played by player 2.
void build_versus_fight(eng::Scene& scene);

}  // namespace game::scenes
