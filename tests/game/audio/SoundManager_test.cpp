// The music: the opponent's round music by scene number, and the single switch to
// the win or the lose music.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/audio/Announcer.h"
#include "game/audio/SoundManager.h"
#include "game/fight/scriptManager.h"
#include "game/menus/LevelManager.h"
#include "game/rounds.h"
#include "tests/game/audio/sound_scene.h"

namespace {

using game::scriptManager;

// An object with its source, the clip the scene gave it, and SoundManager; the music
// resources made in code.
struct MusicScene {
  MusicScene() {
    engine = test::engine_with_scene([this](eng::Scene& s) {
      eng::GameObject& o = s.create("SoundManager");
      source = &o.add<eng::AudioSource>();
      source->clip = test::flat_clip("Scene Music", 1.0);
      o.add<game::SoundManager>();
    });
    for (const char* name : {"GamePlay1", "GamePlay2", "GamePlay3"})
      engine->audio_resources().add(test::flat_clip(name, 1.0));
    engine->audio_resources().add(test::flat_clip("YouWin", 0.5));
    engine->audio_resources().add(test::flat_clip("YouLose", 0.5));
  }
  MusicScene(const MusicScene&) = delete;  // the scene's builder holds `this`
  MusicScene& operator=(const MusicScene&) = delete;
  /// The round opens in scene `scene`.
  void open(int scene) {
    game::LevelManager::ActiveSceneNo = scene;
    frames(1);
  }
  std::string playing() const { return source->clip ? source->clip->name : ""; }
  void frames(int n) { test::run_frames(*engine, n); }
  float peak(double seconds) { return test::mix_peak(*engine, engine->mixer().clock(), seconds); }

  std::unique_ptr<eng::Engine> engine;
  eng::AudioSource* source = nullptr;
};

TEST(Music, EachOpponentsRoundsHaveTheirMusic) {
  struct Row {
    int scene;
    const char* music;
  };
  const Row rows[] = {{0, "Scene Music"}, {2, "Scene Music"}, {3, "GamePlay1"},  {5, "GamePlay1"},
                      {6, "GamePlay2"},   {9, "GamePlay2"},   {10, "GamePlay3"}, {12, "GamePlay3"},
                      {13, "Scene Music"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.scene);
    game::reset_program_state();
    MusicScene m;
    m.open(r.scene);
    EXPECT_EQ(m.playing(), r.music);
    EXPECT_TRUE(m.source->is_playing());
    EXPECT_TRUE(m.source->loop);
    EXPECT_TRUE(m.source->play_on_open);
    EXPECT_FLOAT_EQ(m.source->volume, 0.2f);
    EXPECT_TRUE(m.engine->log().contains("My Audio Source"));
  }
}

TEST(Music, RoundMusicLoopsOnAndOn) {
  MusicScene m;
  m.open(7);
  test::run_seconds(*m.engine, 3.5);
  EXPECT_TRUE(m.source->is_playing());
  EXPECT_EQ(m.playing(), "GamePlay2");
  EXPECT_GT(m.peak(0.01), 0.0f);
}

// The end of the round switches once: the stinger at 0.2, not looped, then silence.
TEST(Music, WinOrLoseSwitchesOnceToItsMusic) {
  struct Row {
    int scene;
    eng::Static<bool>& outcome;
    const char* music;
  };
  // A fight for two has a winner either way.
  for (const Row& r : {Row{4, scriptManager::isWin, "YouWin"}, Row{4, scriptManager::isLose, "YouLose"},
                       Row{game::scene_no::kVersus, scriptManager::isWin, "YouWin"},
                       Row{game::scene_no::kVersus, scriptManager::isLose, "YouWin"}}) {
    SCOPED_TRACE(std::to_string(r.scene) + " " + r.music);
    game::reset_program_state();
    MusicScene m;
    m.open(r.scene);
    m.frames(10);
    m.source->volume = 0.9f;

    r.outcome = true;
    m.frames(1);
    const double switched = m.engine->mixer().clock();
    EXPECT_EQ(m.playing(), r.music);
    EXPECT_FALSE(m.source->loop);
    EXPECT_FLOAT_EQ(m.source->volume, 0.2f);
    EXPECT_TRUE(m.source->is_playing());
    // The round's music fades out; the stinger waits for the announcer's calls.
    const auto peak_at = [&](double from) { return test::mix_peak(*m.engine, switched + from, 0.01); };
    EXPECT_NEAR(peak_at(0.0), 0.5f * 0.2f, 1e-3f);
    EXPECT_LT(peak_at(game::SoundManager::kFadeOut / 2), 0.6f * 0.5f * 0.2f);
    EXPECT_EQ(peak_at(game::SoundManager::kFadeOut + 0.01), 0.0f);
    EXPECT_NEAR(peak_at(game::Announcer::kEndCallsSeconds), 0.5f * 0.2f, 1e-3f);

    // Still set on every later frame, but never started again.
    m.frames(static_cast<int>((game::Announcer::kEndCallsSeconds + 0.6) * 60));
    EXPECT_FALSE(m.source->is_playing());
    EXPECT_EQ(m.playing(), r.music);
    EXPECT_EQ(m.peak(0.5), 0.0f);
  }
}

// A round's music goes on from where the last round of the same music left it, at
// the round's end or when its scene was left; another opponent's music starts afresh.
TEST(Music, TheNextRoundOfTheSameMusicPicksUpWhereTheLastLeftIt) {
  auto ramp = std::make_shared<eng::AudioClip>();
  ramp->name = "GamePlay1";
  for (int i = 0; i < 4 * eng::kAudioRate; ++i) ramp->samples.push_back(static_cast<float>(i) / (4 * eng::kAudioRate));
  const auto at = [](double seconds) { return static_cast<float>(seconds / 4.0) * 0.2f; };
  MusicScene m;
  m.engine->audio_resources().add(ramp);
  const auto heard = [&](double from_now) {
    std::vector<float> out(2);
    m.source->mix(out.data(), 1, m.engine->mixer().clock() + from_now);
    return out[0];
  };
  m.open(3);
  EXPECT_NEAR(heard(0.1), at(0.1), 1e-4f) << "the first round from the top";
  m.frames(60);
  scriptManager::isWin = true;
  m.frames(1);
  const double left = m.engine->mixer().left_at("GamePlay1");
  EXPECT_GT(left, 0.9);

  // Round 2: the same music, from where it was left.
  game::reset_program_state();
  game::LevelManager::ActiveSceneNo = 4;
  m.engine->load_now(0);
  m.frames(1);
  const double resumed = m.engine->mixer().clock();
  EXPECT_EQ(m.playing(), "GamePlay1");
  EXPECT_NEAR(heard(game::SoundManager::kFadeIn + 0.2), at(left + game::SoundManager::kFadeIn + 0.2), 1e-4f);
  EXPECT_LT(heard(0.0), at(left) * 0.1f) << "it fades in";

  // Left mid-round, by a scene load, it is remembered there too.
  m.frames(30);
  const double played = m.engine->mixer().clock() - resumed;
  game::LevelManager::ActiveSceneNo = 6;
  m.engine->load_now(0);
  m.frames(1);
  EXPECT_EQ(m.playing(), "GamePlay2");
  EXPECT_EQ(m.engine->mixer().left_at("GamePlay2"), 0.0);
  EXPECT_NEAR(m.engine->mixer().left_at("GamePlay1"), left + played, 1e-4);
}

TEST(Music, WinSwitchesOnlyOncePerScene) {
  MusicScene m;
  m.open(11);
  scriptManager::isWin = true;
  m.frames(1);
  scriptManager::isWin = false;
  m.frames(1);
  scriptManager::isWin = true;
  m.source->clip = nullptr;
  m.frames(1);
  EXPECT_EQ(m.source->clip, nullptr);
}

TEST(MusicWithoutSource, WritesNoSourceLineAndPlaysNothing) {
  auto engine = test::engine_with_scene([](eng::Scene& s) { s.create("SoundManager").add<game::SoundManager>(); });
  game::LevelManager::ActiveSceneNo = 3;
  test::run_frames(*engine, 1);
  scriptManager::isLose = true;
  test::run_frames(*engine, 1);
  EXPECT_FALSE(engine->log().contains("My Audio Source"));
  EXPECT_TRUE(engine->log().contains("SoundManager: no audio source on SoundManager"));
}

TEST(MusicWithBuiltAudio, PlaysTheBuiltTracks) {
  eng::AudioSource* source = nullptr;
  auto engine = test::engine_with_scene([&](eng::Scene& s) {
    eng::GameObject& o = s.create("SoundManager");
    source = &o.add<eng::AudioSource>();
    o.add<game::SoundManager>();
  });
  engine->audio_resources().set_folder(RINGBOTS_TEST_AUDIO_DIR);
  game::LevelManager::ActiveSceneNo = 10;
  test::run_frames(*engine, 1);
  ASSERT_NE(source->clip, nullptr);
  EXPECT_EQ(source->clip->name, "GamePlay3");
  scriptManager::isWin = true;
  test::run_frames(*engine, 1);
  ASSERT_NE(source->clip, nullptr);
  EXPECT_EQ(source->clip->name, "YouWin");
}

}  // namespace
