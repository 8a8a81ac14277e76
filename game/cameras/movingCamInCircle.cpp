#include "game/cameras/movingCamInCircle.h"

#include "game/cameras/orbit.h"

namespace game {

namespace {
constexpr float kDegreesPerSecond = 10.0f;
}

void movingCamInCircle::on_frame() { orbit_step(object(), pivot, kDegreesPerSecond, true); }

}  // namespace game
