#pragma once
// The autoplay run: the bot (autoplay_bot.h) plays robot A round after round through
// the same controls a player presses, and the run prints one line per round
// (round_watch.h):
//
//   round 1 (scene 3): win health_A=82 health_B=0 award=820 balance=820 game_time=41.2s
//
// and, from the command line, a summary line at the end.
//
// After a win it takes the panel's next round (the last round it plays again), after
// a defeat the replay. In a versus set it takes the card's next round until the set
// is won. A round that runs past kMaxRoundSeconds of game time counts as
// a defeat, so a run always ends.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/round_watch.h"

namespace eng {
class Engine;
}

namespace app {

struct AutoplayPlan {
  int from_scene = 3;
  /// Rounds to play; unset: until the last fight scene is won, or kDefaultRounds.
  std::optional<int> rounds;
  std::uint64_t seed = 1;
  /// The bot only walks: robot B gets every chance (for tests of a losing robot A).
  bool passive = false;
  /// A versus set instead of the campaign: the bot plays both robots, in the arena of
  /// `from_scene`'s round against its opponent, best of `rounds` (1, 3 or 5; 3 unset).
  bool versus = false;
};

inline constexpr int kDefaultRounds = 30;

/// Plays `plan` on `engine` (its game installed), printing each round's line on `out`.
std::vector<RoundResult> autoplay(eng::Engine& engine, const AutoplayPlan& plan, std::ostream& out);

/// `ringbots --headless --autoplay`: a temporary store unless --prefs names one.
int run_autoplay(const Options& options);

}  // namespace app
