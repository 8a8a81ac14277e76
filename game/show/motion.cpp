/*
 * Turns the reduced-motion setting into the scales and limit effects read.
 */
#include "game/show/motion.h"

#include "game/settings/settings.h"

namespace game {

Motion motion(const eng::Engine& engine) {
  if (!settings::reduced_motion(engine)) return {};
  return {0.0f, 0.35f, 0.05};
}

}  // namespace game
