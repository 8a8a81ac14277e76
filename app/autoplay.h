#pragma once
// The autoplay bot: plays robot A round after round through the same controls a
// player presses, and prints one line per round:
//
//   round 1 (scene 3): win health_A=82 health_B=0 award=820 balance=820 game_time=41.2s
//
// and, from the command line, a summary line at the end.
//
// After a win it takes the panel's next round (the last round it plays again), after
// a defeat the replay. A round that runs past kMaxRoundSeconds of game time counts as
// a defeat, so a run always ends.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"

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
};

inline constexpr int kDefaultRounds = 30;
inline constexpr double kMaxRoundSeconds = 300.0;

/// What one round came to.
struct RoundResult {
  int round = 0;
  int scene = 0;
  bool win = false;
  bool timed_out = false;
  float health_A = 0.0f;
  float health_B = 0.0f;
  int award = 0;
  int balance = 0;
  double game_time = 0.0;
};

/// The round's line, as printed.
std::string round_line(const RoundResult& r);
/// The run's last line: "autoplay: 3 rounds played, 2 won, 1 lost, up to round 2; cash 2400$".
std::string summary_line(const std::vector<RoundResult>& results, int balance);

/// Follows a run's rounds from the outside, looking at the game after every frame: a
/// round starts when a fight scene's controller has started with no outcome yet, and
/// ends with its outcome or after kMaxRoundSeconds. The autoplay bot and a replay of
/// its run look with the same eyes, so they print the same lines.
class RoundWatch {
 public:
  /// A round that ended since the last look, once.
  std::optional<RoundResult> look(eng::Engine& engine);
  bool round_open() const { return phase_ == Phase::Open; }

 private:
  enum class Phase { WaitOpen, Open, WaitScene };
  Phase phase_ = Phase::WaitOpen;
  int round_ = 0;
  int scene_ = -1;
  double began_ = 0.0;
};

/// Plays `plan` on `engine` (its game installed), printing each round's line on `out`.
std::vector<RoundResult> autoplay(eng::Engine& engine, const AutoplayPlan& plan, std::ostream& out);

/// `ringbots --headless --autoplay`: a temporary store unless --prefs names one.
int run_autoplay(const Options& options);

}  // namespace app
