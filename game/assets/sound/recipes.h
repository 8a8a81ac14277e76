#pragma once
// How each clip is made; clips.cpp picks the recipe and masters the result.

#include <vector>

#include "clip_catalog.h"

namespace ringbots::sound {

std::vector<float> render_blow(ClipId id);
std::vector<float> render_music(ClipId id);

}  // namespace ringbots::sound
