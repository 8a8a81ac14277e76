#pragma once
// The fight every fight scene is built on: a round's, or a versus set's, whose
// robot B another player drives and whose arena is another round's.

#include <functional>

#include "game/rounds.h"

namespace eng {
class Scene;
}

namespace game {
class LevelManager;
class scriptManager;
}  // namespace game

namespace game::scenes {

struct FightSetup {
  Opponent opponent;  ///< robot B's robot
  Opponent arena;     ///< whose ring colours the arena wears
  /// Given: robot B's own decisions are off, and this adds what drives it instead,
  /// in the update step of robot B's distance feed (no practice coach either).
  std::function<void(eng::Scene&, scriptManager&)> drive_robot_B;
};

/// What a fight scene's own builder may finish off.
struct FightScene {
  scriptManager* round = nullptr;
  LevelManager* navigation = nullptr;
};

FightScene build_fight_scene(eng::Scene& scene, const FightSetup& setup);

}  // namespace game::scenes
