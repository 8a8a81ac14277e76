/*
 * Polls the shared fight state once a frame and turns changes into sounds by comparing it with the
 * values saved the frame before. on_create and on_start find the two sources, load the clips and
 * seed the saved values, so the first on_frame has something true to compare with. on_frame hands
 * each change it finds to react, which plays the clip and passes it to the captions.
 */
#include "game/audio/CrowdSound.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/audio/Announcer.h"
#include "game/audio/arena_levels.h"
#include "game/cameras/Cam_Script_Manager.h"
#include "game/fight/fight_state.h"
#include "game/rounds.h"
#include "game/shared/fields.h"
#include "game/show/Captions.h"

namespace game {

void CrowdSound::on_create() {
  if (eng::GameObject* holder = scene().find("CrowdReactions")) reactions_ = holder->get<eng::AudioSource>();
  if (!reactions_) report_missing("CrowdReactions");
}

void CrowdSound::on_start() {
  eng::AudioResources& resources = engine().audio_resources();
  swell_ = resources.load("Crowd Swell", log());
  cheer_ = resources.load("Crowd Cheer", log());
  groan_ = resources.load("Crowd Groan", log());
  // Whatever the fight state holds as the scene opens is old news.
  health_A_ = FightState::health_A;
  health_B_ = FightState::health_B;
  won_ = FightState::isWin;
  lost_ = FightState::isLose;
  bell_ = Cam_Script_Manager::startFight;
  if (reactions_) reactions_->bus = eng::Bus::Effects;

  murmur_ = object().get<eng::AudioSource>();
  // Leaving here costs the murmur alone: the clips, the saved state and the reactions' source are
  // already set up above.
  if (!murmur_) return report_missing("murmur source");
  murmur_->bus = eng::Bus::Effects;
  murmur_->volume = arena::kMurmur;
  murmur_->loop = true;
  murmur_->clip = resources.load("Crowd Murmur", log());
  murmur_->play();
}

void CrowdSound::on_frame() {
  const float a = FightState::health_A;
  const float b = FightState::health_B;
  // Health only rises when a round resets it; a fall of a big blow's size is one.
  if (health_A_ - a >= arena::kBigBlow || health_B_ - b >= arena::kBigBlow) react(swell_, arena::kSwell);
  // Saved whether or not the crowd reacted, so losses add up within one frame but not across
  // frames: 50 to 44 to 38 stays silent, 50 to 38 in one frame swells.
  health_A_ = a;
  health_B_ = b;

  // The verdict's roar waits for the announcer, with the music.
  if (FightState::isWin && !won_) react(cheer_, arena::kCheer, Announcer::kEndCallsSeconds);
  if (FightState::isLose && !lost_) {
    if (for_two_players(FightState::ActiveSceneNo))
      react(cheer_, arena::kCheer, Announcer::kEndCallsSeconds);
    else
      react(groan_, arena::kGroan, Announcer::kEndCallsSeconds);
  }
  if (Cam_Script_Manager::startFight && !bell_) react(swell_, arena::kCheer);
  won_ = FightState::isWin;
  lost_ = FightState::isLose;
  bell_ = Cam_Script_Manager::startFight;
}

void CrowdSound::react(const eng::ClipRef& clip, float level, double delay) {
  // With no source there is no caption either, so the captions never report a sound that was not
  // played.
  if (!reactions_) return;
  reactions_->play_one_shot(clip, level, delay);
  Captions::heard(*this, clip);
}

}  // namespace game
