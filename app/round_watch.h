#pragma once
// A run's rounds seen from the outside, and the lines that tell them:
//
//   round 1 (scene 3): win health_A=82 health_B=0 award=820 balance=820 game_time=41.2s
//
// and a versus set's, which pays nothing and keeps a score instead:
//
//   round 1 (scene 14): player 1 wins health_A=64 health_B=0 score=1-0 game_time=52.3s
//
// The autoplay bot and a replay of its run look with the same eyes, so they print
// the same lines.

#include <optional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace app {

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
  // A versus set's score after the round, and its length.
  int wins_A = 0, wins_B = 0, best_of = 0;
};

/// The round's line, as printed.
std::string round_line(const RoundResult& r);
/// The run's last line: "autoplay: 3 rounds played, 2 won, 1 lost, up to round 2; cash 2400$",
/// or after a versus set "versus: best of 3, player 1 takes the set 2-1" (or "no winner 1-1").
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

/// Right after a scene load: the scene is not `old_number`'s any more, or its round
/// controller has not started yet (start-ups come with the next frame), or it has none.
bool fresh_scene(eng::Engine& engine, int old_number);

}  // namespace app
