#pragma once
// The sound of each clip in the catalog, ready to write out.

#include <vector>

#include "game/assets/sound/clip_catalog.h"
#include "game/assets/sound/wav.h"

namespace game::sound {

// Mono samples at kSampleRate, peaking below full scale. A voice is made from
// `speech`, espeak-ng's reading of its line; the other clips need nothing, and a
// voice without its reading throws std::invalid_argument.
std::vector<float> render_clip(ClipId id, const Recording* speech = nullptr);

}  // namespace game::sound
