// The fight scenes' sound with the built clips: each opponent's music, a blow on each
// of the two sources, and the round's end as the fight loop declares it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fight/scriptManager.h"
#include "game/hits/lookatMe_B.h"
#include "tests/game/audio/sound_scene.h"

namespace {

using game::scriptManager;

struct FightSound {
  explicit FightSound(int scene) : engine(test::game_engine()) {
    engine->load_now(scene);
    test::run_frames(*engine, 1);
  }
  eng::AudioSource& source(const char* object) const {
    return *engine->scene()->find(object)->get<eng::AudioSource>();
  }
  static std::string clip_name(const eng::AudioSource& s) { return s.clip ? s.clip->name : ""; }

  std::unique_ptr<eng::Engine> engine;
};

TEST(FightSceneSound, EachOpponentsRoundsPlayTheirMusic) {
  struct Row {
    int scene;
    const char* music;
  };
  for (const Row r : {Row{3, "GamePlay1"}, Row{5, "GamePlay1"}, Row{6, "GamePlay2"}, Row{9, "GamePlay2"},
                      Row{10, "GamePlay3"}, Row{12, "GamePlay3"}}) {
    SCOPED_TRACE(r.scene);
    game::reset_program_state();
    FightSound f(r.scene);
    const eng::AudioSource& music = f.source("SoundManager");
    EXPECT_EQ(FightSound::clip_name(music), r.music);
    EXPECT_TRUE(music.is_playing());
    EXPECT_TRUE(music.loop);
    EXPECT_TRUE(f.engine->log().contains("My Audio Source"));
  }
}

TEST(FightSceneSound, BlowsPlayOnTheirOwnSources) {
  FightSound f(4);
  std::vector<test::ClipStart> starts;
  test::listen_to_starts(*f.engine, starts);
  scriptManager::PlayJabCrossSound = true;
  scriptManager::PlayFaceKickSound_B = true;
  test::run_frames(*f.engine, 1);
  game::lookatMe_B::health_B = game::lookatMe_B::health_B - 2.0f;
  scriptManager::health_A = scriptManager::health_A - 5.0f;
  test::run_frames(*f.engine, 1);
  std::vector<std::string> heard;
  for (const auto& s : starts) heard.push_back(s.object + ": " + s.clip);
  EXPECT_EQ(heard, (std::vector<std::string>{"PunchesSoundManager: Swing Punch", "LastKickAudioSource: Swing Kick",
                                             "PunchesSoundManager: Jab Punch", "LastKickAudioSource: Punch_B"}));
  EXPECT_GT(test::mix_peak(*f.engine, f.engine->mixer().clock(), 0.05), 0.2f);
}

TEST(FightSceneSound, TheRoundsEndBringsItsMusic) {
  struct Row {
    eng::Static<float>& spent;
    const char* music;
  };
  for (const Row r : {Row{game::lookatMe_B::health_B, "YouWin"}, Row{scriptManager::health_A, "YouLose"}}) {
    SCOPED_TRACE(r.music);
    game::reset_program_state();
    FightSound f(8);
    test::run_frames(*f.engine, 30);
    r.spent = 0.0f;
    test::run_frames(*f.engine, 2);
    const eng::AudioSource& music = f.source("SoundManager");
    EXPECT_EQ(FightSound::clip_name(music), r.music);
    EXPECT_FALSE(music.loop);
    EXPECT_FLOAT_EQ(music.volume, 0.2f);
  }
}

}  // namespace
