#pragma once
// The sound of each clip in the catalog, ready to write out.

#include <vector>

#include "game/assets/sound/clip_catalog.h"

namespace game::sound {

// Mono samples at kSampleRate, peaking below full scale.
std::vector<float> render_clip(ClipId id);

}  // namespace game::sound
