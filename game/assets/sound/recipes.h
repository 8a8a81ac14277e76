#pragma once
// How each clip is made; clips.cpp picks the recipe and masters the result.

#include <vector>

#include "game/assets/sound/clip_catalog.h"
#include "game/assets/sound/wav.h"

namespace game::sound {

std::vector<float> render_blow(ClipId id);
std::vector<float> render_music(ClipId id);
std::vector<float> render_crowd(ClipId id);
std::vector<float> render_ring(ClipId id);
// The announcer's robot voice from espeak-ng's reading of the line.
std::vector<float> render_voice(const Recording& speech);

}  // namespace game::sound
