#include "game/audio/SoundManager.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/services/log.h"
#include "game/audio/Announcer.h"
#include "game/fight/fight_state.h"
#include "game/fight/round_tiers.h"
#include "game/rounds.h"

namespace game {

void SoundManager::on_start() {
  MyAudioPlayer = object().get<eng::AudioSource>();
  if (MyAudioPlayer) MyAudioPlayer->volume = kVolume;
  jeetgya = false;
  haargya = false;
  if (MyAudioPlayer)
    log().write("My Audio Source");
  else
    report_missing("audio source on " + object().name());

  eng::AudioResources& resources = engine().audio_resources();
  WinMusic = resources.load("YouWin", log());
  LoseMusic = resources.load("YouLose", log());
  if (!MyAudioPlayer) return;

  MyAudioPlayer->play_on_open = true;
  MyAudioPlayer->loop = true;
  // Each opponent's rounds have their own music, and only that one is read: a track
  // is several MB. A versus set plays its arena's; any other scene keeps what it was given.
  if (const Round* round = round_at(tiers_scene(engine()))) {
    switch (round->opponent) {
      case Opponent::Optimus: MyAudioPlayer->clip = OptimusRoundsMusic = resources.load("GamePlay1", log()); break;
      case Opponent::SW: MyAudioPlayer->clip = SWRoundsMusic = resources.load("GamePlay2", log()); break;
      case Opponent::Mirage: MyAudioPlayer->clip = MirageSoundsMusic = resources.load("GamePlay3", log()); break;
    }
  }
  MyAudioPlayer->resume(kFadeIn);
}

void SoundManager::on_frame() {
  if (FightState::isWin && !jeetgya) {
    jeetgya = true;
    play_once(WinMusic);
  } else if (FightState::isLose && !haargya) {
    haargya = true;
    play_once(for_two_players(FightState::ActiveSceneNo) ? WinMusic : LoseMusic);
  }
}

void SoundManager::play_once(const eng::ClipRef& music) {
  if (!MyAudioPlayer) return;
  MyAudioPlayer->volume = kVolume;
  MyAudioPlayer->stop(kFadeOut);
  MyAudioPlayer->clip = music;
  MyAudioPlayer->loop = false;
  // "K.O.!" and the verdict first: a fanfare's held chord over them would drown them.
  MyAudioPlayer->play_delayed(Announcer::kEndCallsSeconds);
}

}  // namespace game
