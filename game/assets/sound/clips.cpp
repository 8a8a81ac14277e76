#include "game/assets/sound/clips.h"

#include <cmath>
#include <stdexcept>

#include "game/assets/sound/recipes.h"
#include "game/assets/sound/synth.h"

namespace game::sound {
namespace {

const ClipInfo& info(ClipId id) {
  for (const ClipInfo& clip : kClips)
    if (clip.id == id) return clip;
  throw std::invalid_argument("clip missing from the catalog");
}

// Soft clipping fattens the hits without a hard edge; it is stateless, so it
// leaves loops seamless.
void saturate(std::vector<float>& samples, double drive) {
  normalize(samples, 1.0);
  const double scale = 1.0 / std::tanh(drive);
  for (float& s : samples) s = static_cast<float>(std::tanh(drive * s) * scale);
}

// Music sits under the blows; stingers land between them.
double peak(ClipKind kind) {
  switch (kind) {
    case ClipKind::Blow:
      return 0.9;
    case ClipKind::MusicLoop:
      return 0.7;
    case ClipKind::Stinger:
      return 0.8;
  }
  return 0.0;
}

}  // namespace

std::vector<float> render_clip(ClipId id) {
  const ClipKind kind = info(id).kind;
  std::vector<float> samples = kind == ClipKind::Blow ? render_blow(id) : render_music(id);
  if (kind == ClipKind::Blow) saturate(samples, 2.0);
  normalize(samples, peak(kind));
  return samples;
}

}  // namespace game::sound
