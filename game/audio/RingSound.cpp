/*
 * Watches the countdown's pictures and robot A's "bell" flag, and sounds when one of them goes
 * from down to up between two frames. on_start finds what to watch, on_frame compares it with
 * shown_ and rung_, and ring plays the clip if there is a source.
 */
#include "game/audio/RingSound.h"

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/assets/tags.h"
#include "game/cameras/Cam_Script_Manager.h"

namespace game {

void RingSound::on_start() {
  source_ = object().get<eng::AudioSource>();
  if (!source_) report_missing("audio source on " + object().name());
  if (eng::GameObject* o = scene().find("Cam_Script_Manager")) countdown_ = o->get<Cam_Script_Manager>();
  if (eng::GameObject* a = scene().find_with_tag(tags::Robo_ACol)) robot_A_ = a->get<eng::Animator>();
  eng::AudioResources& resources = engine().audio_resources();
  tick_ = resources.load("Countdown Tick", log());
  bell_ = resources.load("Ring Bell", log());
  if (source_) {
    source_->bus = eng::Bus::Effects;
    source_->loop = false;
  }
  // What is already up when the scene opens was not just rung.
  rung_ = robot_A_ && robot_A_->get_bool("bell");
  shown_ = {};
}

void RingSound::on_frame() {
  if (countdown_) {
    // In the order of shown_, with "GO" last: the position decides the sound below, indexes 0 to 2
    // ticking and index 3 ringing the bell.
    const std::array<const eng::GameObject*, 4> pictures{countdown_->three, countdown_->two, countdown_->one,
                                                         countdown_->go};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      // A picture the scene did not set counts as hidden and makes no beat.
      const bool shown = pictures[i] && pictures[i]->active();
      if (shown && !shown_[i]) i + 1 < pictures.size() ? ring(tick_, kTickVolume) : ring(bell_, kBellVolume);
      // Stored when hidden too, so a countdown started again beats again.
      shown_[i] = shown;
    }
  }
  const bool rung = robot_A_ && robot_A_->get_bool("bell");
  if (rung && !rung_) ring(bell_, kBellVolume);
  rung_ = rung;
}

void RingSound::ring(const eng::ClipRef& clip, float volume) {
  if (source_) source_->play_one_shot(clip, volume);
}

}  // namespace game
