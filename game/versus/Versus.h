#pragma once
// A versus set: player 1 on robot A exactly as in a round, player 2 on robot B
// (PlayerTwo.h), best of 1, 3 or 5 rounds in the versus fight scene. The set's
// choices and score are program statics: the console reads and sets them, a round's
// tape puts them back with the rest of the state, and the hash covers them. The set
// plays in the sandbox over the save, as a practice does: no cash, charges, progress
// or campaign figure changes, whichever way the set is left.

#include <optional>

#include "engine/engine.h"
#include "engine/services/static_value.h"
#include "game/fight/round_tiers.h"
#include "game/rounds.h"

namespace game::versus {

struct VersusSet {
  /// Robot B's robot: 0 Optimus, 1 SW, 2 Mirage.
  static inline eng::Static<int> opponent{"Versus.opponent", 0};
  /// The scene of the round whose arena the set is fought in (3 to 12): its ring,
  /// music, framing, damage tiers and kick hold.
  static inline eng::Static<int> arena{"Versus.arena", scene_no::kFirstFight};
  /// Rounds in the set: 1, 3 or 5.
  static inline eng::Static<int> best_of{"Versus.best_of", 3};
  /// Rounds won so far by player 1 (robot A) and player 2 (robot B).
  static inline eng::Static<int> wins_A{"Versus.wins_A", 0};
  static inline eng::Static<int> wins_B{"Versus.wins_B", 0};
};

// The choices as they apply: a value the console set out of range reads as the
// default, never as a scene or robot that does not exist.
Opponent robot_B();
int arena_scene();
int best_of();
/// Rounds a player needs to win the set.
int rounds_to_win();
/// The round being fought (or, once the set is won, the last one fought): 1 to 5.
int round_of_set();
/// 1 or 2 once that player has won the set; 0 while it goes on.
int set_winner();

/// The set's life on the engine: closes the save off while the versus scene is on,
/// lends the fight the arena's round values, and starts sets.
class VersusSession : public RoundLender {
 public:
  /// game::install puts one on the engine.
  static VersusSession& install(eng::Engine& engine);
  static VersusSession* of(eng::Engine& engine) { return engine.service<VersusSession>(); }
  explicit VersusSession(eng::Engine& engine) : engine_(engine) {}

  /// A new set: robot B as opponent 0 to 2, in the arena of round scene `arena`, best
  /// of `rounds`; false (nothing changes) when a choice is locked or no such thing.
  bool start(int opponent, int arena, int rounds);
  /// The same set again from 0 - 0.
  void rematch();
  /// The next round of the set on.
  void next_round();
  /// Whether opponent 0 to 2 may stand in for player 2 (it is unlocked).
  bool opponent_unlocked(int opponent) const;
  /// Whether round scene `scene`'s arena is open to a set (its opponent is unlocked).
  bool arena_unlocked(int scene) const;

  /// The versus scene calls it as it is made: from here until the scene is left,
  /// nothing reaches the save.
  void seal();

  std::optional<int> lent_round_scene() const override;

 private:
  void before_build(int number);
  eng::Engine& engine_;
  bool sealed_ = false;
  eng::Listening loads_;
};

}  // namespace game::versus
