#pragma once
// The build order's scene numbers, the one table of the game's ten rounds and the
// one table of its three opponents. Whatever differs from round to round is a column
// here, looked up by scene number; no component works a round's values out of the
// number itself. What differs from opponent to opponent (its name, what unlocks it
// and at what price) is a column of the opponents' table.

#include <span>
#include <string>

namespace game {

namespace scene_no {
constexpr int kMainMenu = 0;
constexpr int kPlayerSelection = 1;
constexpr int kEntrance = 2;
constexpr int kFirstFight = 3;
constexpr int kLastFight = 12;
/// Reached from round 10's NEXT ROUND after a win.
constexpr int kChampion = 13;
/// Two players on one machine, in the arena the set chose.
constexpr int kVersus = 14;
}  // namespace scene_no

/// Whether scene `scene` is a fight for two: its end has a winner and no loser to
/// speak to, so the ring calls the winner and cheers either way.
constexpr bool for_two_players(int scene) { return scene == scene_no::kVersus; }

/// A scene's round number: 1 to 10 in the fight scenes 3 to 12.
constexpr int round_number(int scene) { return scene - scene_no::kEntrance; }

/// The three opponents, in the order they are fought.
enum class Opponent { Optimus, SW, Mirage };

/// One opponent, as the screens that name, sell and train it read it.
struct OpponentEntry {
  Opponent who;
  const char* name;        ///< as shown: "OPTIMUS", "SW", "MIRAGE"
  const char* id;          ///< in object and sequence names: "Optimus", "SW", "Mirage"
  const char* unlock_key;  ///< the saved flag that unlocks it; null: free from the start
  int price;               ///< dollars its unlock costs; 0: free
  int first_scene;         ///< the scene of its first round, where its practice takes place
};

/// What a completed rewarded video pays, wherever it is watched.
inline constexpr int kVideoReward = 100;

/// Every opponent, in the order of the enum.
std::span<const OpponentEntry> opponents();
const OpponentEntry& opponent_entry(Opponent who);
/// The opponent that must be bought before round `scene` is fought; null when the
/// round's opponent is free or the scene is no round.
const OpponentEntry* locked_opponent(int scene);
/// The fight's unlock panel: "SW IS LOCKED!\nUNLOCK HIM FOR 6000$ TO FIGHT ROUND 4".
std::string unlock_text(const OpponentEntry& o);
/// What the panel offers again after a purchase it refused: "HEY CHAMP ! PAY UP 6000$ TO UNLOCK".
std::string unlock_offer(const OpponentEntry& o);
/// A video's button: "WATCH VIDEO +100$".
std::string video_label(const char* watch);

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
