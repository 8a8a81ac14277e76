#pragma once
// The build order's scene numbers and the one table of the game's ten rounds.
// Whatever differs from round to round is a column here, looked up by scene
// number; no component works a round's values out of the number itself.

#include <span>

namespace game {

namespace scene_no {
constexpr int kMainMenu = 0;
constexpr int kPlayerSelection = 1;
constexpr int kEntrance = 2;
constexpr int kFirstFight = 3;
constexpr int kLastFight = 12;
/// Reached from round 10's NEXT ROUND after a win.
constexpr int kChampion = 13;
}  // namespace scene_no

/// A scene's round number: 1 to 10 in the fight scenes 3 to 12.
constexpr int round_number(int scene) { return scene - scene_no::kEntrance; }

/// The three opponents, in the order they are fought.
enum class Opponent { Optimus, SW, Mirage };

struct Round {
  int scene;  ///< build order number, 3 to 12
  Opponent opponent;
  float attack_delay;  ///< robot B's attack delay and punch interval, seconds
  int damage_tier;  ///< column of robot B's damage table, 0 to 2
  const char* progress_key;  ///< what a win stores: this key...
  int progress_value;  ///< ...this value (the opponent's rounds won so far)
  bool progress_logged;  ///< whether the win writes "<key>[] is <value>"
  float fov;  ///< the main camera's field of view
  double kick_hold;  ///< seconds robot B's face kick is held
  bool gift;  ///< the first-round gift of special moves
  bool bell;  ///< the bell follows the landing by itself
  bool unlock_gate;  ///< the opponent's first round: asks for the unlock while locked
};

/// Every round, by scene number.
std::span<const Round> rounds();
/// The round of scene `scene`; null for a scene that is no round.
const Round* round_at(int scene);
/// The round of `scene`, or the first round for scenes before it and the last for
/// scenes after it: for the values a fight reads under any scene number.
const Round& nearest_round(int scene);

}  // namespace game
