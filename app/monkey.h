#pragma once
// The monkey test: random taps, keys and pad buttons (through the input router, as a
// player presses), random operations and frames over every scene, with the
// save's invariants checked after every action.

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

/// Runs `actions` random actions on `engine` (the game installed), seeded by `seed`.
MonkeyResult run_monkey(eng::Engine& engine, long long actions, std::uint64_t seed);

/// What is wrong with the save and the active scene now; empty when nothing is.
std::string check_invariants(eng::Engine& engine);

}  // namespace app
