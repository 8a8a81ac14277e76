// The blows' sounds: which request plays which clip on which source and how, the
// order within each robot's part, Sen's idle rule, held requests and missing clips.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/fight/scriptManager.h"
#include "tests/game/audio/sound_scene.h"

namespace {

using game::scriptManager;
using Request = eng::Static<bool>;

constexpr float kQuiet = 1e-6f;

// Sen busy with a long clip of the scene's own.
eng::ClipRef busy_clip() { return test::flat_clip("Busy", 5.0, 0.1f); }

class Blows : public ::testing::Test {
 protected:
  test::BlowsScene s;
};

TEST_F(Blows, StartUpLeavesBothSourcesToPlayOnDemand) {
  s.sen->play_on_open = s.sen->loop = true;
  s.mine->play_on_open = s.mine->loop = true;
  s.mine->volume = 0.3f;
  s.open();
  EXPECT_FALSE(s.sen->play_on_open);
  EXPECT_FALSE(s.sen->loop);
  EXPECT_FALSE(s.mine->play_on_open);
  EXPECT_FALSE(s.mine->loop);
  EXPECT_FLOAT_EQ(s.mine->volume, 1.0f);
}

// One request at a time: its source, its clip (robot B's three borrowed sounds
// included), its delay, and whether it replaces the source's clip or is layered.
TEST(BlowRequests, EachPlaysItsClipOnItsSource) {
  enum Source { Mine, Sen };
  struct Row {
    const char* name;
    Request& request;
    Source source;
    const char* resource;
    double delay;
    bool layered;
  };
  const Row rows[] = {
      {"LastKick", scriptManager::PlayLastKickSound, Sen, "Last Kick", 0.0, true},
      {"Punch", scriptManager::PlayPunchSound, Mine, "Short Punch", 0.45, false},
      {"SuperPunch", scriptManager::PlaySuperPunchSound, Mine, "Super Punch", 0.0, false},
      {"JabCross", scriptManager::PlayJabCrossSound, Mine, "Jab Punch", 0.0, false},
      {"SuperKick", scriptManager::PlaySuperKickSound, Mine, "Super Kick", 0.0, false},
      {"Kick", scriptManager::PlayKickSound, Mine, "Kick", 0.0, false},
      {"FlipKick", scriptManager::PlayFlipKickSound, Mine, "Flip Kick", 0.0, false},
      {"LegSweepKick", scriptManager::PlayLegSweepKickSound, Mine, "LegSweep Kick", 0.0, false},
      {"Punch_B", scriptManager::PlayPunchSound_B, Sen, "Punch_B", 0.3, false},
      {"InvertedKick_B", scriptManager::PlayInvertedKickSound_B, Sen, "Super Kick", 0.0, false},
      {"LegSweep_B", scriptManager::PlayLegSweepSound_B, Sen, "LegSweep Kick", 0.0, false},
      {"FaceKick_B", scriptManager::PlayFaceKickSound_B, Sen, "Punch_B", 0.0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    game::reset_program_state();
    test::BlowsScene s;
    s.open();
    s.sen->volume = 0.4f;  // whatever the last blow left

    r.request = true;
    s.frames(1);
    eng::AudioSource* used = r.source == Sen ? s.sen : s.mine;
    eng::AudioSource* other = r.source == Sen ? s.mine : s.sen;
    EXPECT_TRUE(used->is_playing());
    EXPECT_FALSE(other->is_playing());
    EXPECT_FALSE(used->loop);
    if (r.layered)
      EXPECT_EQ(used->clip, nullptr);
    else
      EXPECT_EQ(used->clip, s.clips[r.resource]);
    // Robot B's blows on Sen are at full volume; the last kick keeps Sen's.
    if (r.source == Sen) {
      EXPECT_FLOAT_EQ(s.sen->volume, r.layered ? 0.4f : 1.0f);
    }

    const double t = s.now();
    if (r.delay > 0.0) {
      EXPECT_LT(s.peak(t, r.delay - 0.002), kQuiet);
    }
    EXPECT_GT(s.peak(t + r.delay, 0.002), kQuiet);
  }
}

// Within each robot's part the first request that is set (and whose source is free)
// wins; robot A's part and robot B's part each play one.
TEST(BlowRequests, FirstSetRequestOfEachPartWins) {
  struct Row {
    const char* name;
    std::vector<Request*> set;
    bool sen_busy;
    const char* mine;  // clip on MySoundPlayer afterwards ("" none)
    const char* sen;   // clip on Sen afterwards ("" none, "Busy" untouched)
    bool sen_layered;  // a one-shot was layered on Sen
  };
  const Row rows[] = {
      {"super punch before kick", {&scriptManager::PlayKickSound, &scriptManager::PlaySuperPunchSound}, false,
       "Super Punch", "", false},
      {"punch before the others", {&scriptManager::PlayLegSweepKickSound, &scriptManager::PlayPunchSound}, false,
       "Short Punch", "", false},
      {"flip kick before leg sweep", {&scriptManager::PlayLegSweepKickSound, &scriptManager::PlayFlipKickSound},
       false, "Flip Kick", "", false},
      {"last kick ends robot A's part", {&scriptManager::PlayLastKickSound, &scriptManager::PlayKickSound}, false,
       "", "", true},
      {"busy Sen passes the last kick over", {&scriptManager::PlayLastKickSound, &scriptManager::PlayKickSound},
       true, "Kick", "Busy", false},
      {"last kick makes Sen busy for robot B",
       {&scriptManager::PlayLastKickSound, &scriptManager::PlayInvertedKickSound_B}, false, "", "", true},
      {"robot B's punch first", {&scriptManager::PlayFaceKickSound_B, &scriptManager::PlayPunchSound_B}, false, "",
       "Punch_B", false},
      {"inverted before leg sweep", {&scriptManager::PlayLegSweepSound_B, &scriptManager::PlayInvertedKickSound_B},
       false, "", "Super Kick", false},
      {"both parts in one frame", {&scriptManager::PlayJabCrossSound, &scriptManager::PlayLegSweepSound_B}, false,
       "Jab Punch", "LegSweep Kick", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    game::reset_program_state();
    test::BlowsScene s;
    s.open();
    if (r.sen_busy) {
      s.clips["Busy"] = s.sen->clip = busy_clip();
      s.sen->play();
    }
    for (Request* q : r.set) *q = true;
    s.frames(1);
    EXPECT_EQ(s.mine->clip, s.clips[r.mine]);
    EXPECT_EQ(s.sen->clip, s.clips[r.sen]);
    // A one-shot alone is the only way an idle Sen without a clip can be sounding.
    if (!r.sen_busy) {
      EXPECT_EQ(s.sen->is_playing(), r.sen_layered || s.sen->clip != nullptr);
    }
  }
}

// Sen is idle for a clip when exactly one holds: Sen is playing, the clip is loaded.
// A request that finds Sen busy is passed over and the next one is tried.
TEST(BlowRequests, SenIsIdleWhenPlayingDiffersFromClipLoaded) {
  struct Row {
    bool sen_playing;
    bool inverted_loaded;  // "Super Kick"
    const char* sen_after;  // "Busy": both requests passed over; "": the empty clip took its turn
  };
  const Row rows[] = {
      {false, true, "Super Kick"},
      {true, true, "Busy"},
      {false, false, "LegSweep Kick"},
      {true, false, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string("playing ") + (r.sen_playing ? "yes" : "no") + ", loaded " +
                 (r.inverted_loaded ? "yes" : "no"));
    game::reset_program_state();
    test::BlowsScene s;
    s.open(r.inverted_loaded ? std::vector<std::string>{} : std::vector<std::string>{"Super Kick"});
    s.clips["Busy"] = s.sen->clip = busy_clip();
    s.sen->volume = 0.4f;
    if (r.sen_playing) s.sen->play();

    scriptManager::PlayInvertedKickSound_B = true;
    scriptManager::PlayLegSweepSound_B = true;
    s.frames(1);
    EXPECT_EQ(s.sen->clip, s.clips[r.sen_after]);
    EXPECT_FLOAT_EQ(s.sen->volume, std::string(r.sen_after) == "Busy" ? 0.4f : 1.0f);
  }
}

TEST_F(Blows, HeldRequestOfRobotARestartsItsClipEveryFrame) {
  s.open();
  scriptManager::PlayKickSound = true;
  s.frames(30);  // half a second of a 0.11 s clip
  EXPECT_TRUE(s.mine->is_playing());
  EXPECT_EQ(s.mine->clip, s.clips["Kick"]);

  // Only the last start plays through.
  scriptManager::PlayKickSound = false;
  const double last_start = s.now();
  s.frames(6);
  EXPECT_TRUE(s.mine->is_playing());
  s.frames(1);
  EXPECT_FALSE(s.mine->is_playing());
  EXPECT_GT(s.peak(last_start + 0.105, 0.004), kQuiet);
  EXPECT_LT(s.peak(last_start + 0.111, 0.004), kQuiet);
}

TEST_F(Blows, HoldingThePunchKeepsPostponingItsSound) {
  s.open();
  scriptManager::PlayPunchSound = true;
  for (int i = 0; i < 45; ++i) {  // 0.75 s, longer than the delay
    s.frames(1);
    const double t = s.now();
    ASSERT_LT(s.peak(t, 0.449), kQuiet) << "frame " << i;
    ASSERT_GT(s.peak(t + 0.45, 0.002), kQuiet) << "frame " << i;
  }
  scriptManager::PlayPunchSound = false;
  const double last_request = s.now();
  s.frames(30);
  EXPECT_LT(s.peak(last_request + 0.445, 0.004), kQuiet);
  EXPECT_GT(s.peak(last_request + 0.451, 0.004), kQuiet);
  EXPECT_EQ(s.mine->clip, s.clips["Short Punch"]);
}

// Robot B's punch takes Sen for its 0.3 s delay and 0.51 s clip; a leg sweep asked for
// at the same time gets Sen only once it is idle, and only if still asked for.
TEST(BlowRequests, RobotBsLegSweepWaitsForSenToFallIdle) {
  struct Row {
    int leg_sweep_frames;
    bool heard;
  };
  for (const Row r : {Row{60, true}, Row{42, false}}) {
    SCOPED_TRACE(r.leg_sweep_frames);
    game::reset_program_state();
    test::BlowsScene s;
    s.open();

    scriptManager::PlayPunchSound_B = true;
    scriptManager::PlayLegSweepSound_B = true;
    int switched_at = -1;
    for (int f = 1; f <= 90; ++f) {
      if (f > 30) scriptManager::PlayPunchSound_B = false;
      if (f > r.leg_sweep_frames) scriptManager::PlayLegSweepSound_B = false;
      s.frames(1);
      if (switched_at < 0 && s.sen->clip == s.clips["LegSweep Kick"]) switched_at = f;
    }
    if (r.heard) {
      EXPECT_EQ(switched_at, 50);  // the first frame 0.81 s or more after frame 1
    } else {
      EXPECT_EQ(switched_at, -1);
      EXPECT_EQ(s.sen->clip, s.clips["Punch_B"]);
    }
  }
}

TEST_F(Blows, LastKickIsLayeredOverSenWithoutReplacingItsClip) {
  s.clips["Last Kick"] = s.add("Last Kick", 0.3, 0.25f);
  s.open({"Last Kick"});
  s.sen->clip = s.clips["Punch_B"];  // left by robot B's last blow
  s.sen->loop = true;
  s.sen->volume = 0.5f;

  scriptManager::PlayLastKickSound = true;
  s.frames(1);
  EXPECT_EQ(s.sen->clip, s.clips["Punch_B"]);
  EXPECT_FALSE(s.sen->loop);
  EXPECT_TRUE(s.sen->is_playing());
  EXPECT_FLOAT_EQ(s.peak(s.now(), 0.01), 0.25f * 0.5f);  // the last kick alone, at Sen's volume

  // Held past its end, it is layered again as soon as Sen falls idle.
  for (int i = 0; i < 60; ++i) {
    s.frames(1);
    ASSERT_TRUE(s.sen->is_playing()) << "frame " << i;
  }
  scriptManager::PlayLastKickSound = false;
  s.frames(20);
  EXPECT_FALSE(s.sen->is_playing());
  EXPECT_EQ(s.sen->clip, s.clips["Punch_B"]);
}

TEST_F(Blows, MissingResourceLeavesItsClipEmpty) {
  s.open({"Kick", "Punch_B"});
  s.mine->clip = s.clips["Jab Punch"];
  scriptManager::PlayKickSound = true;
  s.frames(1);
  EXPECT_EQ(s.mine->clip, nullptr);
  EXPECT_FALSE(s.mine->is_playing());

  // Robot B's punch and face kick share the missing clip: an idle Sen passes both over.
  scriptManager::PlayPunchSound_B = true;
  scriptManager::PlayFaceKickSound_B = true;
  s.sen->clip = s.clips["Jab Punch"];
  s.frames(1);
  EXPECT_EQ(s.sen->clip, s.clips["Jab Punch"]);
  EXPECT_FALSE(s.sen->is_playing());
}

TEST(BlowRequests, WithoutLastKickAudioSourceRobotAIsStillHeard) {
  auto engine = test::engine_with_scene([](eng::Scene& s) {
    eng::GameObject& o = s.create("PunchesSoundManager");
    o.add<eng::AudioSource>();
    o.add<game::PunchesSoundManager>();
  });
  engine->audio_resources().add(test::flat_clip("Kick", 0.2));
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
  struct Row {
    Request& first;
    Request& second;
    const char* resource;
  };
  const Row rows[] = {
      {scriptManager::PlaySuperKickSound, scriptManager::PlayInvertedKickSound_B, "Super Kick"},
      {scriptManager::PlayPunchSound_B, scriptManager::PlayFaceKickSound_B, "Punch_B"},
      {scriptManager::PlayLegSweepKickSound, scriptManager::PlayLegSweepSound_B, "LegSweep Kick"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.resource);
    game::reset_program_state();
    test::BlowsScene s;
    s.use_built_audio();
    s.frames(1);
    auto sounding = [&] { return s.sen->is_playing() ? s.sen->clip : s.mine->clip; };
    r.first = true;
    s.frames(1);
    const eng::ClipRef a = sounding();
    r.first = false;
    s.sen->stop();
    s.mine->stop();
    r.second = true;
    s.frames(1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, r.resource);
    EXPECT_EQ(sounding(), a);
  }
}

}  // namespace
