#include "game/assets/robot_looks.h"

namespace game::assets {

namespace {

// Robot A is white and blue with a cyan visor; the opponents differ by colour and by
// outline: Optimus broad with shoulder pads, SW bulky and horned, Mirage tall and
// slim, purple on dark steel, with a round head and a crest. Gloves and boots are
// pale, and the gloves glow enough that a fist in shade still reads against the dark
// mat and the robot behind it (at least 3:1 as drawn).
const RobotLook kLooks[] = {
    {{0.9f, 0.92f, 0.96f, 1.0f}, {0.14f, 0.34f, 0.86f, 1.0f}, {0.78f, 0.92f, 1.0f, 1.0f}, {0.2f, 0.95f, 1.0f, 1.0f},
     1.0f, 1.0f, false, false, false, false, true, 0.7f, 0.7f},
    {{0.92f, 0.46f, 0.08f, 1.0f}, {0.26f, 0.27f, 0.31f, 1.0f}, {1.0f, 0.9f, 0.45f, 1.0f}, {1.0f, 0.9f, 0.2f, 1.0f},
     1.08f, 1.0f, false, true, false, false, false, 0.55f, 0.7f},
    {{0.18f, 0.58f, 0.24f, 1.0f}, {0.1f, 0.12f, 0.1f, 1.0f}, {0.9f, 0.95f, 0.72f, 1.0f}, {1.0f, 0.2f, 0.15f, 1.0f},
     1.22f, 0.97f, false, true, true, false, false, 0.45f, 0.7f},
    {{0.52f, 0.22f, 0.76f, 1.0f}, {0.46f, 0.48f, 0.56f, 1.0f}, {1.0f, 0.8f, 1.0f, 1.0f}, {1.0f, 0.3f, 0.9f, 1.0f},
     0.88f, 1.06f, true, false, false, true, true, 0.8f, 0.7f},
};

}  // namespace

const RobotLook& robot_look(Robot r) {
  const auto i = static_cast<int>(r);
  return kLooks[i >= 0 && i < 4 ? i : 0];
}

}  // namespace game::assets
