#pragma once
// One hash of the whole fight state: every program static, both robots' positions,
// rotations and animation states, the time and the twelve progress values. Two runs
// that end alike hash alike; a run that differs anywhere in these hashes apart.

#include <string>

namespace eng {
class Engine;
}

namespace game::replay {

/// The state the hash covers, one value a line (for a reader who wants the difference).
std::string state_text(eng::Engine& engine);
/// 16 hex digits.
std::string state_hash(eng::Engine& engine);

}  // namespace game::replay
