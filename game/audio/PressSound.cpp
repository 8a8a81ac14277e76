/*
 * Sums the refusal counters of the scene's buttons each frame and plays one tick when the total
 * has grown, however many presses were added.
 */
#include "game/audio/PressSound.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"

namespace game {

void add_press_sound(eng::Scene& scene) {
  eng::GameObject& o = scene.create("PressSound");
  o.add<eng::AudioSource>();
  o.add<PressSound>();
}

void PressSound::on_start() {
  source_ = object().get<eng::AudioSource>();
  if (!source_) report_missing("audio source on " + object().name());
  tick_ = engine().audio_resources().load("Refused Tick", log());
  if (source_) {
    source_->bus = eng::Bus::Effects;
    source_->loop = false;
  }
  // Taken as the baseline, so the first frame compares against counts that already exist.
  heard_ = refusals();
}

void PressSound::on_frame() {
  const long long now = refusals();
  // Fewer than before: buttons went with their widgets (a replay's controls).
  if (now > heard_ && source_) source_->play_one_shot(tick_, kVolume);
  // Following the total down as well keeps later refusals audible: if 5 falls to 2 as a button
  // goes, the next refusal makes 3 and ticks.
  heard_ = now;
}

long long PressSound::refusals() const {
  long long n = 0;
  for (const eng::Widget* w : scene().widgets())
    if (const auto* b = dynamic_cast<const eng::Button*>(w)) n += b->refusals;
  return n;
}

}  // namespace game
