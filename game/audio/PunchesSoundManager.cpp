#include "game/audio/PunchesSoundManager.h"

#include <array>
#include <utility>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/fight/scriptManager.h"

namespace game {

namespace {

enum class How {
  OneShot,        // played once, layered over the source; its clip stays
  Clip,           // becomes the source's clip, no loop, started after `delay`
  ClipFullVolume  // becomes the source's clip at volume 1, started after `delay`
};

}  // namespace

struct PunchesSoundManager::Request {
  eng::Static<bool>& request;
  Robot robot;  // whose part of the frame looks at it
  eng::AudioSource* PunchesSoundManager::*source;
  eng::ClipRef PunchesSoundManager::*clip;
  How how;
  double delay;         // seconds
  bool waits_for_idle;  // a busy source passes the request over
};

std::span<const PunchesSoundManager::Request> PunchesSoundManager::requests() {
  using S = scriptManager;
  using P = PunchesSoundManager;
  // Within a part the first row that is set and free wins.
  static const std::array<Request, 12> table{{
      {S::PlayLastKickSound, Robot::A, &P::Sen, &P::LastKickClip, How::OneShot, 0.0, true},
      // The punch lands late in its swing, so its sound waits.
      {S::PlayPunchSound, Robot::A, &P::MySoundPlayer, &P::SinglePunchClip, How::Clip, 0.45, false},
      {S::PlaySuperPunchSound, Robot::A, &P::MySoundPlayer, &P::SuperPunchSoundClip, How::Clip, 0.0, false},
      {S::PlayJabCrossSound, Robot::A, &P::MySoundPlayer, &P::JabCrossClip, How::Clip, 0.0, false},
      {S::PlaySuperKickSound, Robot::A, &P::MySoundPlayer, &P::SuperKickClip, How::Clip, 0.0, false},
      {S::PlayKickSound, Robot::A, &P::MySoundPlayer, &P::KickClip, How::Clip, 0.0, false},
      {S::PlayFlipKickSound, Robot::A, &P::MySoundPlayer, &P::FlipKickClip, How::Clip, 0.0, false},
      {S::PlayLegSweepKickSound, Robot::A, &P::MySoundPlayer, &P::LegSweepClip, How::Clip, 0.0, false},
      {S::PlayPunchSound_B, Robot::B, &P::Sen, &P::PunchClip_B, How::ClipFullVolume, 0.3, true},
      {S::PlayInvertedKickSound_B, Robot::B, &P::Sen, &P::InvertedClip_B, How::ClipFullVolume, 0.0, true},
      {S::PlayLegSweepSound_B, Robot::B, &P::Sen, &P::LegSweepClip_B, How::ClipFullVolume, 0.0, true},
      {S::PlayFaceKickSound_B, Robot::B, &P::Sen, &P::FaceKickClip_B, How::ClipFullVolume, 0.0, true},
  }};
  return table;
}

void PunchesSoundManager::on_create() {
  eng::GameObject* holder = scene().find("LastKickAudioSource");
  if (holder) Sen = holder->get<eng::AudioSource>();
  missing(Sen, "audio source on LastKickAudioSource");
}

void PunchesSoundManager::on_start() {
  MySoundPlayer = object().get<eng::AudioSource>();
  missing(MySoundPlayer, "audio source on " + object().name());

  // Robot B reuses three of robot A's and its own sounds.
  using P = PunchesSoundManager;
  static const std::array<std::pair<eng::ClipRef P::*, const char*>, 12> clips{{
      {&P::SinglePunchClip, "Short Punch"},
      {&P::SuperPunchSoundClip, "Super Punch"},
      {&P::KickClip, "Kick"},
      {&P::SuperKickClip, "Super Kick"},
      {&P::LastKickClip, "Last Kick"},
      {&P::JabCrossClip, "Jab Punch"},
      {&P::FlipKickClip, "Flip Kick"},
      {&P::LegSweepClip, "LegSweep Kick"},
      {&P::PunchClip_B, "Punch_B"},
      {&P::InvertedClip_B, "Super Kick"},
      {&P::FaceKickClip_B, "Punch_B"},
      {&P::LegSweepClip_B, "LegSweep Kick"},
  }};
  for (const auto& [field, name] : clips) this->*field = engine().audio_resources().load(name, log());

  if (Sen) {
    Sen->play_on_open = false;
    Sen->loop = false;
  }
  if (MySoundPlayer) {
    MySoundPlayer->play_on_open = false;
    MySoundPlayer->loop = false;
    MySoundPlayer->volume = 1.0f;
  }
}

void PunchesSoundManager::on_frame() {
  play_first(Robot::A);
  play_first(Robot::B);
}

void PunchesSoundManager::play_first(Robot robot) {
  for (const Request& r : requests()) {
    if (r.robot != robot || !r.request) continue;
    eng::AudioSource* source = this->*r.source;
    const eng::ClipRef& clip = this->*r.clip;
    if (!source) continue;
    // Idle is exactly one of "playing" and "clip loaded": with the clip that is plain
    // "not playing"; a missing clip only ever gets its turn while the source sounds.
    if (r.waits_for_idle && source->is_playing() == (clip != nullptr)) continue;
    switch (r.how) {
      case How::OneShot:
        source->loop = false;
        source->play_one_shot(clip);
        break;
      case How::Clip:
        source->loop = false;
        source->clip = clip;
        source->play_delayed(r.delay);
        break;
      case How::ClipFullVolume:
        source->clip = clip;
        source->volume = 1.0f;
        source->play_delayed(r.delay);
        break;
    }
    return;
  }
}

}  // namespace game
