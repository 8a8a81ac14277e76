// The fight scenes' sound with the built clips: each opponent's music, a blow on each
// of the two sources, and the round's end as the fight loop declares it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/audio/Announcer.h"
#include "game/fight/scriptManager.h"
#include "game/hits/lookatMe_B.h"
#include "tests/game/audio/sound_scene.h"

namespace {

using game::scriptManager;

// Runs whole fight scenes without a window or player and checks what they sound. FightSound loads
// a scene at once and runs one frame, so start-up is over when a test first looks. From there the
// tests steer by the static fields of scriptManager and lookatMe_B, and read the result from the
// sources, from the mixer's clip starts or from rendered samples. Those statics outlive an engine,
// so the tests that loop reset the program state before building the next FightSound.
struct FightSound {
  explicit FightSound(int scene) : engine(test::game_engine()) {
    engine->load_now(scene);
    test::run_frames(*engine, 1);
  }
  // Looks in the scene that is active at the time of the call. The object must be there and carry
  // an AudioSource, since neither step is checked.
  eng::AudioSource& source(const char* object) const {
    return *engine->scene()->find(object)->get<eng::AudioSource>();
  }
  // A source without a clip reads as an empty name, so a comparison fails with a message instead
  // of following a null pointer.
  static std::string clip_name(const eng::AudioSource& s) { return s.clip ? s.clip->name : ""; }

  std::unique_ptr<eng::Engine> engine;
};

TEST(FightSceneSound, EachOpponentsRoundsPlayTheirMusic) {
  struct Row {
    int scene;
    const char* music;
  };
  // Two scenes stand for each clip; 4, 7, 8 and 11 are not checked here.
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
  // Listening starts after the start-up frame, so the music's own start is not among those heard.
  // The callback keeps a reference to the vector.
  test::listen_to_starts(*f.engine, starts);
  scriptManager::PlayJabCrossSound = true;
  scriptManager::PlayFaceKickSound_B = true;
  test::run_frames(*f.engine, 1);
  // The blows are flagged one frame before any health falls; the expected order has both swings
  // ahead of both hits.
  game::lookatMe_B::health_B = game::lookatMe_B::health_B - 2.0f;
  scriptManager::health_A = scriptManager::health_A - 5.0f;
  test::run_frames(*f.engine, 1);
  std::vector<std::string> heard;
  for (const auto& s : starts) heard.push_back(s.object + ": " + s.clip);
  EXPECT_EQ(heard, (std::vector<std::string>{"PunchesSoundManager: Swing Punch", "LastKickAudioSource: Swing Kick",
                                             "PunchesSoundManager: Jab Punch", "LastKickAudioSource: Punch_B"}));
  // A start alone could still be silent, so the next 0.05 s are rendered from the mixer's clock
  // and must pass 0.2.
  EXPECT_GT(test::mix_peak(*f.engine, f.engine->mixer().clock(), 0.05), 0.2f);
}

TEST(FightSceneSound, TheRoundsEndBringsItsMusic) {
  struct Row {
    // A reference, so that setting it to zero spends the game's own health and not a copy in the
    // row.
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

// Leaving a fight, mid-round or while the stinger plays, its sound goes on as it
// would have and fades out over the mixer's scene fade: no cut, no sudden silence.
TEST(FightSceneSound, LeavingTheFightFadesItsMusicAndStingerOut) {
  struct Tape : eng::MixSink {
    std::vector<float> left;
    void write(const float* stereo, int frames, long long) override {
      // Samples are interleaved, so frame 3 has its left sample at index 6. An index into the tape
      // is then a count of frames since the sink was set.
      for (int i = 0; i < frames; ++i) left.push_back(stereo[2 * i]);
    }
  };
  for (const bool won : {false, true}) {
    SCOPED_TRACE(won ? "the stinger" : "mid-round");
    game::reset_program_state();
    FightSound f(5);
    auto sink = std::make_unique<Tape>();
    // Taken before the move: the mixer owns the sink afterwards, and the tape is read through this
    // reference.
    const Tape& tape = *sink;
    f.engine->mixer().set_sink(std::move(sink));
    test::run_seconds(*f.engine, 4.0);
    if (won) {
      game::lookatMe_B::health_B = 0.0f;
      test::run_seconds(*f.engine, game::Announcer::kEndCallsSeconds + 0.5);
      ASSERT_EQ(FightSound::clip_name(f.source("SoundManager")), "YouWin");
    }
    // What the fight would have gone on to sound.
    const int fade = static_cast<int>(std::lround(eng::Mixer::kSceneFade * eng::kAudioRate));
    std::vector<float> ahead(2 * static_cast<std::size_t>(fade));
    // Must come before the scene change, while the fight's scene is still there to render. It
    // gives the unfaded samples to compare with.
    f.engine->mixer().render(*f.engine->scene(), ahead.data(), fade, f.engine->mixer().clock());
    const std::size_t change = tape.left.size();
    f.engine->load_now(1);
    // Has to last at least the fade plus 4800 frames, as the loops below read the tape that far.
    test::run_seconds(*f.engine, 1.0);

    double level = 0.0;
    for (int i = 0; i < fade; ++i) {
      // Falls from 1 at the first frame through 0.5 at half the fade to 1/fade at the last.
      const float ramp = 1.0f - static_cast<float>(i) / static_cast<float>(fade);
      ASSERT_NEAR(tape.left[change + static_cast<std::size_t>(i)], ahead[2 * static_cast<std::size_t>(i)] * ramp, 2e-3f)
          << "at " << i;
      // Silence would match silence above, so the loudest expected sample is kept to show that the
      // comparison meant something.
      level = std::max(level, static_cast<double>(std::abs(ahead[2 * static_cast<std::size_t>(i)])));
    }
    EXPECT_GT(level, 0.02) << "there was something to fade";
    float after = 0.0f;
    for (std::size_t i = change + static_cast<std::size_t>(fade); i < change + static_cast<std::size_t>(fade) + 4800; ++i)
      after = std::max(after, std::abs(tape.left[i]));
    EXPECT_LT(after, 0.01f) << "and then it is gone";
  }
}

}  // namespace
