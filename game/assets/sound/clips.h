#pragma once
// The sound of each clip in the catalog, ready to write out.

#include <vector>

#include "clip_catalog.h"

namespace ringbots::sound {

// Mono samples at kSampleRate, peaking below full scale.
std::vector<float> render_clip(ClipId id);

}  // namespace ringbots::sound
