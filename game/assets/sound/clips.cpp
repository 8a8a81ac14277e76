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

// Music sits under the blows; stingers land between them. The arena's sounds are
// set under the blows by the volumes they are played at.
double peak(ClipKind kind) {
  switch (kind) {
    case ClipKind::Blow:
      return 0.74;  // just under the master limiter's knee: a lone blow passes untouched
    case ClipKind::Swing:
      return 0.6;
    case ClipKind::MusicLoop:
      return 0.85;  // at the music volume, 12-16 LU under the blows
    case ClipKind::Stinger:
      return 0.8;
    case ClipKind::CrowdLoop:
      return 0.7;
    case ClipKind::CrowdReaction:
      return 0.8;
    case ClipKind::Voice:
      return 0.8;
    case ClipKind::Ring:
      return 0.8;
  }
  return 0.0;
}

std::vector<float> recipe(ClipId id, ClipKind kind, const Recording* speech) {
  switch (kind) {
    case ClipKind::Blow:
    case ClipKind::Swing:
      return render_blow(id);
    case ClipKind::MusicLoop:
    case ClipKind::Stinger:
      return render_music(id);
    case ClipKind::CrowdLoop:
    case ClipKind::CrowdReaction:
      return render_crowd(id);
    case ClipKind::Voice:
      if (!speech) throw std::invalid_argument("a voice clip needs its speech");
      return render_voice(*speech);
    case ClipKind::Ring:
      return render_ring(id);
  }
  throw std::invalid_argument("unknown kind of clip");
}

// Pulse waves of unequal halves carry an offset. A loop loses it exactly by taking its
// mean away (the seam stays as it was); a clip that starts and ends in silence goes
// through a blocker that starts at rest, so it still starts and ends at zero.
void remove_offset(std::vector<float>& samples, bool loops) {
  if (samples.empty()) return;
  if (loops) {
    double mean = 0.0;
    for (float s : samples) mean += s;
    mean /= static_cast<double>(samples.size());
    for (float& s : samples) s = static_cast<float>(s - mean);
    return;
  }
  block_dc(samples);
}

}  // namespace

std::vector<float> render_clip(ClipId id, const Recording* speech) {
  const ClipKind kind = info(id).kind;
  std::vector<float> samples = recipe(id, kind, speech);
  if (kind == ClipKind::Blow) {
    // What is under 50 Hz no speaker of a laptop or a phone plays, and it only takes
    // up the peak the rest of the blow could use.
    high_pass(samples, 50.0);
    saturate(samples, 3.0);
  }
  // The round's music is mastered like a record: its peaks (the drums on a chord)
  // rounded off, so it is as loud at a lower peak.
  if (kind == ClipKind::MusicLoop) saturate(samples, 1.0);
  if (kind == ClipKind::MusicLoop || kind == ClipKind::Stinger) remove_offset(samples, kind == ClipKind::MusicLoop);
  normalize(samples, peak(kind));
  return samples;
}

}  // namespace game::sound
