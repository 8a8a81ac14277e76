// The blows' sounds: each move's swing when its request is raised, its impact in the
// frame the struck robot loses health, on the right source, once a blow; a miss only
// swings; borrowed clips and missing ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fight/scriptManager.h"
#include "game/hits/lookatMe_B.h"
#include "tests/game/audio/sound_scene.h"

namespace {

using game::scriptManager;
using game::lookatMe_B;
using Request = eng::Static<bool>;

class Blows : public ::testing::Test {
 protected:
  void SetUp() override { test::listen_to_starts(*s.engine, starts); }
  test::BlowsScene s;
  std::vector<test::ClipStart> starts;
  std::vector<std::string> heard() {
    std::vector<std::string> names;
    for (const auto& c : starts) names.push_back(c.object + ": " + c.clip);
    starts.clear();
    return names;
  }
};

TEST_F(Blows, StartUpLeavesBothSourcesToPlayOnDemand) {
  s.sen->play_on_open = s.sen->loop = true;
  s.mine->play_on_open = s.mine->loop = true;
  s.mine->volume = s.sen->volume = 0.3f;
  s.open();
  for (const eng::AudioSource* source : {s.sen, s.mine}) {
    EXPECT_FALSE(source->play_on_open);
    EXPECT_FALSE(source->loop);
    EXPECT_FLOAT_EQ(source->volume, 1.0f);
  }
  EXPECT_TRUE(heard().empty());
}

// Every request: its swing as it is raised, nothing while it stays set, its impact
// when the robot it strikes loses health, and nothing for a second contact.
TEST(BlowRequests, EachSwingsOnceAndLandsOnceOnItsSource) {
  struct Row {
    Request& request;
    bool of_A;  // robot A's move: robot B loses the health
    const char* source;
    const char* swing;
    const char* impact;
  };
  const char* const kMine = "PunchesSoundManager";
  const char* const kSen = "LastKickAudioSource";
  const Row rows[] = {
      {scriptManager::PlayLastKickSound, true, kSen, "Swing Last Kick", "Last Kick"},
      {scriptManager::PlayPunchSound, true, kMine, "Swing Punch", "Short Punch"},
      {scriptManager::PlaySuperPunchSound, true, kMine, "Swing Power", "Super Punch"},
      {scriptManager::PlayJabCrossSound, true, kMine, "Swing Punch", "Jab Punch"},
      {scriptManager::PlaySuperKickSound, true, kMine, "Swing Power", "Super Kick"},
      {scriptManager::PlayKickSound, true, kMine, "Swing Kick", "Kick"},
      {scriptManager::PlayFlipKickSound, true, kMine, "Swing Power", "Flip Kick"},
      {scriptManager::PlayLegSweepKickSound, true, kMine, "Swing Sweep", "LegSweep Kick"},
      {scriptManager::PlayPunchSound_B, false, kSen, "Swing Punch", "Punch_B"},
      {scriptManager::PlayInvertedKickSound_B, false, kSen, "Swing Power", "Super Kick"},
      {scriptManager::PlayLegSweepSound_B, false, kSen, "Swing Sweep", "LegSweep Kick"},
      {scriptManager::PlayFaceKickSound_B, false, kSen, "Swing Kick", "Punch_B"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.impact);
    game::reset_program_state();
    test::BlowsScene s;
    std::vector<test::ClipStart> starts;
    test::listen_to_starts(*s.engine, starts);
    eng::Static<float>& struck = r.of_A ? lookatMe_B::health_B : scriptManager::health_A;
    struck = 100.0f;
    s.open();

    r.request = true;
    s.frames(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].object, r.source);
    EXPECT_EQ(starts[0].clip, r.swing);
    s.frames(30);  // held: no second swing
    EXPECT_EQ(starts.size(), 1u);

    struck = 95.0f;
    const double contact = s.now();
    s.frames(1);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].object, r.source);
    EXPECT_EQ(starts[1].clip, r.impact);
    EXPECT_NEAR(starts[1].at, contact, 0.02);
    struck = 90.0f;  // the other foot, the same blow
    s.frames(1);
    EXPECT_EQ(starts.size(), 2u);
    EXPECT_GT(s.peak(s.now() - test::kFrame, 0.05), 0.3f);
  }
}

TEST_F(Blows, AMissSwingsAndNeverHits) {
  lookatMe_B::health_B = 100.0f;
  s.open();
  scriptManager::PlayPunchSound = true;
  s.frames(10);
  scriptManager::PlayPunchSound = false;
  s.frames(200);
  EXPECT_EQ(heard(), std::vector<std::string>{"PunchesSoundManager: Swing Punch"});
  // Long after the swing a loss of health is no longer that punch's (the car's ram):
  // it sounds as robot A's kick.
  lookatMe_B::health_B = 80.0f;
  s.frames(1);
  EXPECT_EQ(heard(), std::vector<std::string>{"PunchesSoundManager: Kick"});
}

// A mashed button: every press is a blow of its own, every landing an impact of its own.
TEST_F(Blows, EveryPressIsItsOwnBlow) {
  lookatMe_B::health_B = 100.0f;
  s.open();
  for (int press = 0; press < 3; ++press) {
    scriptManager::PlayPunchSound = true;
    s.frames(3);
    scriptManager::PlayPunchSound = false;
    lookatMe_B::health_B = lookatMe_B::health_B - 3.0f;
    s.frames(3);
  }
  const std::string swing = "PunchesSoundManager: Swing Punch", hit = "PunchesSoundManager: Short Punch";
  EXPECT_EQ(heard(), (std::vector<std::string>{swing, hit, swing, hit, swing, hit}));
}

// Both robots at once: each blow on its own source, neither cuts the other.
TEST_F(Blows, BothRobotsBlowsSoundTogether) {
  lookatMe_B::health_B = 100.0f;
  scriptManager::health_A = 100.0f;
  s.open();
  scriptManager::PlayJabCrossSound = true;
  scriptManager::PlayPunchSound_B = true;
  s.frames(2);
  lookatMe_B::health_B = 97.0f;
  scriptManager::health_A = 97.0f;
  s.frames(1);
  EXPECT_EQ(heard(), (std::vector<std::string>{"PunchesSoundManager: Swing Punch", "LastKickAudioSource: Swing Punch",
                                               "PunchesSoundManager: Jab Punch", "LastKickAudioSource: Punch_B"}));
  EXPECT_TRUE(s.mine->is_playing());
  EXPECT_TRUE(s.sen->is_playing());
}

// A refill (training) or a round's reset raises health: no blow.
TEST_F(Blows, RisingHealthIsNoBlow) {
  lookatMe_B::health_B = 10.0f;
  s.open();
  lookatMe_B::health_B = 100.0f;
  scriptManager::health_A = 100.0f;
  s.frames(5);
  EXPECT_TRUE(heard().empty());
}

TEST_F(Blows, MissingResourceIsSilentAndLogged) {
  lookatMe_B::health_B = 100.0f;
  s.open({"Kick", "Swing Kick"});
  scriptManager::PlayKickSound = true;
  s.frames(1);
  lookatMe_B::health_B = 95.0f;
  s.frames(1);
  EXPECT_TRUE(heard().empty());
  EXPECT_FALSE(s.mine->is_playing());
  EXPECT_TRUE(s.engine->log().contains("no audio resource Kick"));
}

TEST(BlowRequests, WithoutLastKickAudioSourceRobotAIsStillHeard) {
  auto engine = test::engine_with_scene([](eng::Scene& s) {
    eng::GameObject& o = s.create("PunchesSoundManager");
    o.add<eng::AudioSource>();
    o.add<game::PunchesSoundManager>();
  });
  engine->audio_resources().add(test::flat_clip("Swing Kick", 0.2));
  test::run_frames(*engine, 1);
  scriptManager::PlayKickSound = true;
  scriptManager::PlayLastKickSound = true;
  scriptManager::PlayPunchSound_B = true;
  test::run_frames(*engine, 1);
  EXPECT_TRUE(engine->scene()->find("PunchesSoundManager")->get<eng::AudioSource>()->is_playing());
  EXPECT_TRUE(engine->log().contains("PunchesSoundManager: no audio source on LastKickAudioSource"));
}

// Robot B borrows three sounds: the same loaded clips as the moves they copy.
TEST(BlowRequests, BorrowedSoundsAreTheSameBuiltClips) {
  struct Move {
    Request& request;
    eng::Static<float>& struck;
  };
  struct Row {
    Move first;
    Move second;
    const char* resource;
  };
  eng::Static<float>& a = scriptManager::health_A;
  eng::Static<float>& b = lookatMe_B::health_B;
  const Row rows[] = {
      {{scriptManager::PlaySuperKickSound, b}, {scriptManager::PlayInvertedKickSound_B, a}, "Super Kick"},
      {{scriptManager::PlayPunchSound_B, a}, {scriptManager::PlayFaceKickSound_B, a}, "Punch_B"},
      {{scriptManager::PlayLegSweepKickSound, b}, {scriptManager::PlayLegSweepSound_B, a}, "LegSweep Kick"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.resource);
    game::reset_program_state();
    test::BlowsScene s;
    s.use_built_audio();
    std::vector<const eng::AudioClip*> clips;
    s.engine->mixer().on_clip_start = [&](const eng::AudioSource&, const eng::AudioClip& c, double) {
      clips.push_back(&c);
    };
    a = 100.0f;
    b = 100.0f;
    s.frames(1);
    for (const Move& m : {r.first, r.second}) {
      m.request = true;
      s.frames(1);
      m.struck = m.struck - 5.0f;
      s.frames(1);
    }
    ASSERT_EQ(clips.size(), 4u);  // two swings, two impacts
    EXPECT_EQ(clips[1]->name, r.resource);
    EXPECT_EQ(clips[3], clips[1]);
  }
}

}  // namespace
