#pragma once
// The monkey test: random taps, keys and pad buttons (through the input router, as a
// player presses), random operations and frames over every scene, with the save's
// invariants and the promises made to the player checked after every action.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace eng {
class Engine;
}

namespace app {

struct MonkeyResult {
  long long actions = 0;
  int scenes_visited = 0;
  std::string broken;  ///< the first broken invariant, empty when all held
};

/// Which of the player's promises a run checks besides the save's invariants (every
/// quit and scene change completes, nothing is lost under an overlay, a shown button
/// answers its tap: always).
struct Promised {
  bool replays_end_as_taped = true;  ///< on its card, with the taped hash
  bool robot_B_comes = true;         ///< within 5 s of standing still, 20 s of one step held
};

/// Runs `actions` random actions on `engine` (the game installed), seeded by `seed`.
MonkeyResult run_monkey(eng::Engine& engine, long long actions, std::uint64_t seed, Promised promised = {});

/// What is wrong with the save and the active scene now; empty when nothing is.
std::string check_invariants(eng::Engine& engine);

}  // namespace app
