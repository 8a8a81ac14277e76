#pragma once
// How much the picture may move: the one place every shake, flash and hit-stop asks,
// so that the player's reduced motion reaches all of them. Presentation only.
//
//   camera->shake = motion(engine()).shake * wobble;
//   hold = std::min(wanted, motion(engine()).longest_hit_stop);

#include <limits>

namespace eng {
class Engine;
}

namespace game {

struct Motion {
  float shake = 1.0f;  ///< times the view's shake: 0 for none
  float flash = 1.0f;  ///< times a flash's strength
  double longest_hit_stop = std::numeric_limits<double>::infinity();  ///< seconds
};

/// Full motion, or with reduced motion no shake, a third of each flash and hit-stops
/// of at most 50 ms.
Motion motion(const eng::Engine& engine);

}  // namespace game
