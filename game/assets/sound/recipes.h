#pragma once
// How each clip is made; clips.cpp picks the recipe and masters the result.

#include <vector>

#include "game/assets/sound/clip_catalog.h"

namespace game::sound {

std::vector<float> render_blow(ClipId id);
std::vector<float> render_music(ClipId id);

}  // namespace game::sound
