/*
 * Plays a blow's two sounds from two separate signals: a request flag going up gives the swing, a
 * drop in health gives the impact. The move table ties each request to its attacker, source and
 * clips. on_frame first scans the requests and notes the newest blow of each attacker in blows_,
 * then land matches any lost health to that note. The link between the two is time, as the health
 * value does not say which move caused the loss.
 */
#include "game/audio/PunchesSoundManager.h"

#include <utility>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "game/fight/scriptManager.h"
#include "game/fight/fight_state.h"

namespace game {

// The source and clips are member pointers, so one static table can be built before the sources
// are found and the clips loaded; they are resolved against `this` when a sound plays.
struct PunchesSoundManager::Move {
  eng::Static<bool>& request;
  Robot robot;
  eng::AudioSource* PunchesSoundManager::*source;
  eng::ClipRef PunchesSoundManager::*swing;
  eng::ClipRef PunchesSoundManager::*impact;
};

std::span<const PunchesSoundManager::Move> PunchesSoundManager::moves() {
  using S = scriptManager;
  using P = PunchesSoundManager;
  // Row order matters: raised_ is indexed by it and land picks its fallbacks by number, so a row
  // added or moved means changing both. The table has to outlive the frame, because blows_ keeps
  // pointers to its rows.
  static const std::array<Move, 12> table{{
      {S::PlayLastKickSound, Robot::A, &P::Sen, &P::LastKickSwing, &P::LastKickClip},
      {S::PlayPunchSound, Robot::A, &P::MySoundPlayer, &P::PunchSwing, &P::SinglePunchClip},
      {S::PlaySuperPunchSound, Robot::A, &P::MySoundPlayer, &P::PowerSwing, &P::SuperPunchSoundClip},
      {S::PlayJabCrossSound, Robot::A, &P::MySoundPlayer, &P::PunchSwing, &P::JabCrossClip},
      {S::PlaySuperKickSound, Robot::A, &P::MySoundPlayer, &P::PowerSwing, &P::SuperKickClip},
      {S::PlayKickSound, Robot::A, &P::MySoundPlayer, &P::KickSwing, &P::KickClip},
      {S::PlayFlipKickSound, Robot::A, &P::MySoundPlayer, &P::PowerSwing, &P::FlipKickClip},
      {S::PlayLegSweepKickSound, Robot::A, &P::MySoundPlayer, &P::SweepSwing, &P::LegSweepClip},
      {S::PlayPunchSound_B, Robot::B, &P::Sen, &P::PunchSwing, &P::PunchClip_B},
      {S::PlayInvertedKickSound_B, Robot::B, &P::Sen, &P::PowerSwing, &P::InvertedClip_B},
      {S::PlayLegSweepSound_B, Robot::B, &P::Sen, &P::SweepSwing, &P::LegSweepClip_B},
      {S::PlayFaceKickSound_B, Robot::B, &P::Sen, &P::KickSwing, &P::FaceKickClip_B},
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
  static const std::array<std::pair<eng::ClipRef P::*, const char*>, 17> clips{{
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
      {&P::PunchSwing, "Swing Punch"},
      {&P::KickSwing, "Swing Kick"},
      {&P::PowerSwing, "Swing Power"},
      {&P::SweepSwing, "Swing Sweep"},
      {&P::LastKickSwing, "Swing Last Kick"},
  }};
  for (const auto& [field, name] : clips) this->*field = engine().audio_resources().load(name, log());

  for (eng::AudioSource* source : {Sen, MySoundPlayer}) {
    if (!source) continue;
    source->play_on_open = false;
    source->loop = false;
    source->volume = 1.0f;
  }
  // Whatever the fight state held before the scene opened is no blow of this one.
  blows_ = {};
  for (std::size_t i = 0; i < moves().size(); ++i) raised_[i] = moves()[i].request;
  // Indexed by attacker but holding the opponent's health: slot A follows robot B's and slot B
  // robot A's, the same pairing on_frame passes to land.
  health_ = {FightState::health_B, scriptManager::health_A};
}

void PunchesSoundManager::on_frame() {
  const double now = clock().game_clock();
  for (std::size_t i = 0; i < moves().size(); ++i) {
    const Move& m = moves()[i];
    const bool raised = m.request;
    // A request that stays set swings once; it has to be seen down for a frame before it can swing
    // again.
    if (raised && !raised_[i]) {
      if (eng::AudioSource* source = this->*m.source) source->play_one_shot(this->*m.swing, kSwingVolume);
      // Replaces the attacker's previous blow, landed or not. If two requests of one attacker rise
      // in the same frame both swings play, but the later row is the one remembered for the
      // impact.
      blows_[static_cast<std::size_t>(m.robot)] = {&m, now, false};
    }
    raised_[i] = raised;
  }
  // After the scan, so a blow whose request and health loss arrive in the same frame is matched to
  // its own move.
  land(Robot::A, FightState::health_B);
  land(Robot::B, scriptManager::health_A);
}

void PunchesSoundManager::land(Robot attacker, float health) {
  const auto who = static_cast<std::size_t>(attacker);
  const bool hit = health < health_[who];
  health_[who] = health;  // a refill or a reset only rises: no blow
  if (!hit) return;
  Blow& blow = blows_[who];
  // With a swing at 10.0, health lost at 12.5 is 2.5 seconds later and gets that move's impact; at
  // 13.5 the note is too old and the fallback kick sounds.
  const bool recent = blow.move && clock().game_clock() - blow.since <= kLandWithin;
  if (recent && blow.landed) return;  // the same blow again: one impact a blow
  // A blow with no move of its own (the car) sounds like the attacker's kick.
  const Move& fallback = moves()[attacker == Robot::A ? 5 : 11];
  const Move& move = recent ? *blow.move : fallback;
  if (eng::AudioSource* source = this->*move.source) source->play_one_shot(this->*move.impact);
  // Stays false after a fallback, so a later loss with no recent move sounds again instead of
  // being taken for a second contact.
  blow.landed = recent;
}

}  // namespace game
