// WATCH REPLAY: a round won in the console is played again from the win panel, under
// the REPLAY tag with pause, speeds and SKIP; it ends in the state its tape ended in,
// and the save is exactly as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/console.h"
#include "game/campaign/campaign_record.h"
#include "game/game.h"
#include "game/hits/lookatMe_B.h"
#include "game/replay/RoundTape.h"
#include "game/replay/state_hash.h"
#include "game/save/progress_keys.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "tests/support/fixture.h"

namespace {

struct Saved {
  std::vector<int> keys;
  std::optional<int> consent;
  game::campaign::Figures figures;
  bool operator==(const Saved& o) const {
    return keys == o.keys && consent == o.consent && figures.rounds_won == o.figures.rounds_won &&
           figures.cash_earned == o.figures.cash_earned && figures.moves_used == o.figures.moves_used;
  }
};

Saved saved(eng::Engine& e) {
  EXPECT_FALSE(e.sandbox().is_open());  // these are the save's own values
  Saved s;
  for (const char* key : game::keys::all) s.keys.push_back(e.prefs().get_int(key));
  s.consent = e.prefs().get_ad_record("consent");
  s.figures = game::campaign::read(e.prefs());
  return s;
}

class WatchReplay : public ::testing::Test {
 protected:
  void SetUp() override { game::reset_program_state(); }
  void TearDown() override { game::reset_program_state(); }

  std::string run(const std::string& line) { return console.run(line); }
  // Round 1 won with the last kick, all by the console's presses.
  void win_round_one() {
    for (const char* line : {"scene 3", "seconds 6", "set lookatMe_B.health_B 24", "press Proceed", "seconds 1.2",
                             "release Proceed"})
      ASSERT_EQ(run(line), "ok") << line;
    for (int i = 0; i < 12 && run("shown WinPanel") != "true"; ++i)
      for (const char* line : {"press R_punch", "frames 6", "release R_punch", "seconds 1", "press superKick",
                               "frames 3", "release superKick"})
        run(line);
    run("seconds 5");
    ASSERT_EQ(run("shown WinPanel"), "true");
  }

  std::unique_ptr<eng::Engine> engine = test::game_engine(3);
  app::Console console{*engine};
};

TEST_F(WatchReplay, ReplaysTheWonRoundToItsEndAndSavesNothing) {
  win_round_one();
  const Saved before = saved(*engine);
  EXPECT_EQ(before.keys[0], 950);  // the win paid, once
  auto* tape = game::replay::RoundTape::of(*engine);
  ASSERT_TRUE(tape && tape->tape());
  const std::string recorded_end = tape->tape()->end_hash;

  ASSERT_EQ(run("press WinWatchReplay"), "ok");
  ASSERT_EQ(run("frames 1"), "ok");
  EXPECT_EQ(run("shown ReplayTag"), "true");
  EXPECT_EQ(run("text ReplayTag"), "REPLAY");
  EXPECT_EQ(run("shown WinPanel"), "false");  // the round from its start
  EXPECT_EQ(run("get pref.LevelCashPref"), "0");  // the values the round began with
  // The fight's own controls are the tape's now, not the player's.
  EXPECT_EQ(run("press Proceed"), "ignored");

  // Paused, nothing moves.
  ASSERT_EQ(run("seconds 2"), "ok");
  ASSERT_EQ(run("press ReplayPause"), "ok");
  const std::string paused = run("hash");
  ASSERT_EQ(run("seconds 2"), "ok");
  EXPECT_EQ(run("hash"), paused);
  ASSERT_EQ(run("press ReplayPause"), "ok");
  ASSERT_EQ(run("frames 1"), "ok");
  EXPECT_NE(run("hash"), paused);

  // Half and double speed: the tape's frames at a half and two per frame shown.
  ASSERT_EQ(run("press ReplayHalf"), "ok");
  const double clock_before = engine->clock().game_clock();
  ASSERT_EQ(run("frames 60"), "ok");
  EXPECT_NEAR(engine->clock().game_clock() - clock_before, 0.5, 0.02);
  ASSERT_EQ(run("press ReplayDouble"), "ok");
  const double clock_fast = engine->clock().game_clock();
  ASSERT_EQ(run("frames 60"), "ok");
  EXPECT_NEAR(engine->clock().game_clock() - clock_fast, 2.0, 0.05);

  ASSERT_EQ(run("press ReplaySkip"), "ok");
  ASSERT_EQ(run("frames 1"), "ok");
  EXPECT_FALSE(tape->playing());
  EXPECT_EQ(run("shown ReplayTag"), "false");
  EXPECT_EQ(run("shown WinPanel"), "true");
  ASSERT_TRUE(tape->last_replay_matched());
  EXPECT_TRUE(*tape->last_replay_matched());
  EXPECT_EQ(game::replay::state_hash(*engine), recorded_end);
  EXPECT_EQ(saved(*engine), before);

  // The panel is the player's again, and the tape can be watched once more.
  EXPECT_EQ(run("press WinWatchReplay"), "ok");
  ASSERT_EQ(run("frames 1"), "ok");
  EXPECT_TRUE(tape->playing());
}

TEST_F(WatchReplay, PlayedToItsEndWithoutSkipItEndsInTheSameState) {
  win_round_one();
  const Saved before = saved(*engine);
  auto* tape = game::replay::RoundTape::of(*engine);
  ASSERT_EQ(run("press WinWatchReplay"), "ok");
  ASSERT_EQ(run("frames 1"), "ok");
  EXPECT_TRUE(tape->playing());
  for (int i = 0; i < 200 && (tape->playing() || run("shown ReplayTag") == "true"); ++i) run("seconds 1");
  EXPECT_FALSE(tape->playing());
  ASSERT_TRUE(tape->last_replay_matched());
  EXPECT_TRUE(*tape->last_replay_matched());
  EXPECT_EQ(saved(*engine), before);
}

TEST_F(WatchReplay, LeftHalfwayByAnotherSceneItEndsAndSavesNothing) {
  win_round_one();
  const Saved before = saved(*engine);
  auto* tape = game::replay::RoundTape::of(*engine);
  ASSERT_EQ(run("press WinWatchReplay"), "ok");
  ASSERT_EQ(run("seconds 2"), "ok");
  ASSERT_TRUE(tape->playing());
  ASSERT_EQ(run("scene 0"), "ok");
  EXPECT_FALSE(tape->playing());
  EXPECT_FALSE(engine->sandbox().is_open());
  ASSERT_EQ(run("frames 3"), "ok");
  EXPECT_EQ(run("get scene.active"), "0");
  EXPECT_EQ(saved(*engine), before);
}

// However SKIP comes, the rest of the tape runs: pressed between two frames (the
// console), or arriving inside one as the window's and the page's input does, while
// the replay plays or stands paused.
TEST_F(WatchReplay, SkippedHoweverThePressComesItEndsOnTheTapedCard) {
  struct Case {
    const char* how;
    bool inside_a_frame;
    bool paused;
  };
  const Case kCases[] = {
      {"between frames", false, false},
      {"inside a frame", true, false},
      {"inside a frame, paused", true, true},
  };
  for (const Case& c : kCases) {
    game::reset_program_state();
    auto e = test::game_engine(3);
    app::Console con{*e};
    auto run_here = [&](const std::string& line) { return con.run(line); };
    for (const char* line : {"scene 3", "seconds 6", "set lookatMe_B.health_B 0", "seconds 3"})
      ASSERT_EQ(run_here(line), "ok") << line;
    ASSERT_EQ(run_here("shown WinPanel"), "true");
    const Saved before = saved(*e);
    auto* tape = game::replay::RoundTape::of(*e);
    const std::string recorded_end = tape->tape()->end_hash;
    ASSERT_EQ(run_here("press WinWatchReplay"), "ok");
    ASSERT_EQ(run_here("seconds 2"), "ok");
    if (c.paused) { ASSERT_EQ(run_here("press ReplayPause"), "ok"); }
    if (c.inside_a_frame) {
      const glm::vec2 at = e->scene()->find_any("ReplaySkip")->get<eng::Button>()->rect().centre();
      e->post([&e, at] { e->router().pointer_down(1, at); });
    } else {
      ASSERT_EQ(run_here("press ReplaySkip"), "ok");
    }
    ASSERT_EQ(run_here("frames 1"), "ok");
    EXPECT_FALSE(tape->playing()) << c.how;
    ASSERT_TRUE(tape->last_replay_matched()) << c.how;
    EXPECT_TRUE(*tape->last_replay_matched()) << c.how;
    EXPECT_EQ(game::replay::state_hash(*e), recorded_end) << c.how;
    EXPECT_EQ(run_here("shown WinPanel"), "true") << c.how;
    EXPECT_EQ(saved(*e), before) << c.how;
  }
}

// The overlay's countdown holds the fight: counted in the engine's own frame, it runs
// through a skipped replay, which draws nothing.
TEST_F(WatchReplay, SkippedUnderAnAdItEndsOnTheTapedCard) {
  engine->ads().set_mode(eng::Ads::Mode::Overlay);
  engine->ads().show_rewarded(nullptr);
  ASSERT_EQ(run("seconds 0"), "ok");
  win_round_one();
  const Saved before = saved(*engine);
  auto* tape = game::replay::RoundTape::of(*engine);
  const std::string recorded_end = tape->tape()->end_hash;
  ASSERT_EQ(run("press WinWatchReplay"), "ok");
  ASSERT_EQ(run("frames 2"), "ok");
  ASSERT_NE(engine->ads().showing(), eng::Ads::Showing::Nothing);  // the taped ad, again
  ASSERT_EQ(run("press ReplaySkip"), "ok");
  ASSERT_EQ(run("frames 1"), "ok");
  EXPECT_FALSE(tape->playing());
  EXPECT_EQ(run("shown WinPanel"), "true");
  EXPECT_EQ(game::replay::state_hash(*engine), recorded_end);
  EXPECT_EQ(saved(*engine), before);
}

TEST_F(WatchReplay, PlayedWithTheFightsOwnControlsInert) {
  win_round_one();
  ASSERT_EQ(run("press WinWatchReplay"), "ok");
  ASSERT_EQ(run("frames 2"), "ok");
  eng::Scene& scene = *engine->scene();
  for (const char* name : {"R_punch", "Proceed", "PauseButton", "Bell"}) {
    const auto* b = scene.find_any(name)->get<eng::Button>();
    EXPECT_FALSE(b->ready()) << name;
  }
  EXPECT_TRUE(scene.find_any("ReplaySkip")->get<eng::Button>()->ready());
  EXPECT_EQ(run("key Escape"), "nothing");
  EXPECT_EQ(run("key J"), "nothing");
}

// Should a replay come out otherwise than taped, the round is not handed over: it
// stands still under the taped card and nothing of it reaches the save.
TEST_F(WatchReplay, EndedOtherwiseThanTapedItHoldsOnTheCard) {
  win_round_one();
  const Saved before = saved(*engine);
  auto* tape = game::replay::RoundTape::of(*engine);
  ASSERT_EQ(run("press WinWatchReplay"), "ok");
  ASSERT_EQ(run("seconds 8"), "ok");  // past the taped health of 24
  game::lookatMe_B::health_B = 100.0f;  // no longer the taped fight (the console may not)
  ASSERT_EQ(run("press ReplaySkip"), "ok");
  ASSERT_EQ(run("frames 1"), "ok");
  EXPECT_FALSE(tape->playing());
  ASSERT_TRUE(tape->last_replay_matched());
  EXPECT_FALSE(*tape->last_replay_matched());
  EXPECT_EQ(run("shown WinPanel"), "true");
  EXPECT_EQ(run("shown R_punch"), "false");
  EXPECT_EQ(run("get time.scale"), "0");
  ASSERT_EQ(run("seconds 30"), "ok");
  EXPECT_EQ(run("shown WinPanel"), "true");
  ASSERT_EQ(run("press WinHome"), "ok");
  ASSERT_EQ(run("frames 2"), "ok");
  EXPECT_EQ(saved(*engine), before);
}

// Nothing but the tape reaches the fight it plays: the console's calls, sets and video
// outcomes wait outside (the replay's own controls still answer), and the player's
// outcome for later videos is theirs again afterwards.
TEST_F(WatchReplay, TheConsoleCannotPlayAnotherRound) {
  win_round_one();
  auto* tape = game::replay::RoundTape::of(*engine);
  const std::string recorded_end = tape->tape()->end_hash;
  ASSERT_EQ(run("ads rewarded closed"), "ok");
  ASSERT_EQ(run("press WinWatchReplay"), "ok");
  ASSERT_EQ(run("seconds 2"), "ok");
  for (const char* line : {"set lookatMe_B.health_B 100", "set scriptManager.health_A 1", "call scriptManager OnRightPunch",
                           "call lookAt Receive_Punch", "ads rewarded completed", "set setting.power_toggle true"})
    EXPECT_EQ(run(line), "ignored") << line;
  EXPECT_EQ(run("call ReplayControls ReplaySpeed 200"), "ok");
  EXPECT_EQ(tape->speed(), 2.0);
  ASSERT_EQ(run("press ReplaySkip"), "ok");
  ASSERT_EQ(run("frames 1"), "ok");
  ASSERT_FALSE(tape->playing());
  EXPECT_EQ(game::replay::state_hash(*engine), recorded_end);
  EXPECT_FALSE(engine->ads().headless_outcome());
  EXPECT_EQ(run("get setting.power_toggle"), "false");
}

// What decided the round before it began is on its tape too: a paying video still on
// the overlay when the round opened pays again in the replay (into its sandbox), and
// the controls' keys and POWER's way are those of the round, whatever the player chose
// since.
TEST_F(WatchReplay, ItPlaysByWhatHeldWhenTheRoundBegan) {
  struct Case {
    const char* what;
    bool paying_video;
    const char* setting;  // set after the round, before the replay, and in effect after it
    const char* value;
  };
  const Case kCases[] = {
      {"a paying video over the round's start", true, nullptr, nullptr},
      {"POWER a toggle since", false, "setting.power_toggle", "true"},
      {"PUNCH on another key since", false, "setting.key.punch", "N"},
  };
  for (const Case& c : kCases) {
    game::reset_program_state();
    auto e = test::game_engine(3);
    app::Console con{*e};
    auto run_here = [&](const std::string& line) { return con.run(line); };
    if (c.paying_video) {
      e->ads().set_mode(eng::Ads::Mode::Overlay);
      ASSERT_EQ(run_here("scene 3"), "ok");
      ASSERT_EQ(run_here("call LevelManager L4WatchVidL8"), "ok");  // pays 100 when it completes
    }
    // A round played by keys, so that the keys decide it.
    for (const char* line : {"scene 3", "seconds 7", "set lookatMe_B.health_B 8"}) ASSERT_EQ(run_here(line), "ok");
    for (int i = 0; i < 30 && run_here("shown WinPanel") != "true"; ++i)
      for (const char* line : {"key J", "seconds 0.5", "key Left Shift", "key K", "seconds 0.5", "key L", "seconds 1"})
        run_here(line);
    run_here("seconds 5");
    ASSERT_EQ(run_here("shown WinPanel"), "true") << c.what;
    if (c.setting) { ASSERT_EQ(run_here(std::string("set ") + c.setting + " " + c.value), "ok") << c.what; }
    const Saved before = saved(*e);
    auto* tape = game::replay::RoundTape::of(*e);
    ASSERT_EQ(run_here("press WinWatchReplay"), "ok");
    ASSERT_EQ(run_here("frames 2"), "ok");
    ASSERT_EQ(run_here("press ReplaySkip"), "ok");
    ASSERT_EQ(run_here("frames 1"), "ok");
    ASSERT_FALSE(tape->playing()) << c.what;
    ASSERT_TRUE(tape->last_replay_matched()) << c.what;
    EXPECT_TRUE(*tape->last_replay_matched()) << c.what;
    EXPECT_EQ(run_here("shown WinPanel"), "true") << c.what;
    EXPECT_EQ(saved(*e), before) << c.what;
    if (c.setting) { EXPECT_EQ(run_here(std::string("get ") + c.setting), c.value) << c.what; }
    EXPECT_EQ(e->scene()->find_any("R_punch")->get<eng::Button>()->key_hint,
              c.setting && std::string(c.setting) == "setting.key.punch" ? "N" : "J")
        << c.what << ": the player's keys are back on the buttons";
  }
}

// A practice left for a round gives the save back before the round's tape begins: the
// tape starts from the save, not from the practice's free charges.
TEST_F(WatchReplay, ARoundAfterAPracticeIsTapedFromTheSave) {
  ASSERT_EQ(run("scene 1"), "ok");
  ASSERT_EQ(run("frames 2"), "ok");
  ASSERT_EQ(run("call TrainingLauncher StartTraining"), "ok");
  ASSERT_EQ(run("seconds 3"), "ok");  // the practice's charges are free
  ASSERT_EQ(run("scene 3"), "ok");
  auto* tape = game::replay::RoundTape::of(*engine);
  ASSERT_EQ(run("seconds 1"), "ok");
  ASSERT_EQ(run("set lookatMe_B.health_B 0"), "ok");
  ASSERT_EQ(run("seconds 3"), "ok");
  ASSERT_TRUE(tape->tape());
  for (const auto& [key, value] : tape->tape()->values)
    if (std::string(key) == game::keys::FlipKicks) { EXPECT_EQ(value, 0) << "the save's, not the practice's"; }
  ASSERT_EQ(run("press WinWatchReplay"), "ok");
  ASSERT_EQ(run("frames 2"), "ok");
  ASSERT_EQ(run("press ReplaySkip"), "ok");
  ASSERT_EQ(run("frames 1"), "ok");
  ASSERT_TRUE(tape->last_replay_matched());
  EXPECT_TRUE(*tape->last_replay_matched());
}

// A tape is watched as often as the player likes, whatever happens between; but once
// its scene loads again that round is gone: WATCH REPLAY, however reached, never plays
// it inside the new round (it would play on that round's tape, which then ends
// otherwise than it was played).
TEST_F(WatchReplay, WatchedTwiceAndNeverInsideTheNextRound) {
  win_round_one();
  auto* tape = game::replay::RoundTape::of(*engine);
  const std::string first_end = tape->tape()->end_hash;
  const auto watch_and_skip = [&] {
    ASSERT_EQ(run("press WinWatchReplay"), "ok");
    ASSERT_EQ(run("frames 2"), "ok");
    ASSERT_TRUE(tape->playing());
    ASSERT_EQ(run("press ReplaySkip"), "ok");
    ASSERT_EQ(run("frames 1"), "ok");
    ASSERT_FALSE(tape->playing());
    ASSERT_TRUE(tape->last_replay_matched());
    EXPECT_TRUE(*tape->last_replay_matched());
    EXPECT_EQ(run("shown WinPanel"), "true");
  };
  watch_and_skip();
  ASSERT_EQ(run("seconds 3"), "ok");  // on the card a while
  watch_and_skip();
  EXPECT_EQ(game::replay::state_hash(*engine), first_end);

  // The same round again, and the old tape asked for halfway through it.
  for (const char* line : {"scene 3", "seconds 5", "press Proceed", "seconds 0.4", "release Proceed"})
    ASSERT_EQ(run(line), "ok") << line;
  EXPECT_FALSE(tape->can_watch());
  ASSERT_EQ(run("call RoundReplay WatchReplay"), "ok");
  ASSERT_EQ(run("frames 2"), "ok");
  EXPECT_FALSE(tape->playing());
  EXPECT_NE(run("get time.scale"), "0");  // the new round goes on, live
  for (const char* line : {"seconds 1", "set lookatMe_B.health_B 0", "seconds 3"}) ASSERT_EQ(run(line), "ok") << line;
  ASSERT_EQ(run("shown WinPanel"), "true");
  ASSERT_TRUE(tape->tape());
  const std::string second_end = tape->tape()->end_hash;
  EXPECT_NE(second_end, first_end);
  watch_and_skip();
  watch_and_skip();
  EXPECT_EQ(game::replay::state_hash(*engine), second_end);
}

// The player's taps of a round are on its tape, wherever they landed: played back,
// one that lands where the replay's own controls stand (SKIP, II) passes through them
// to what it met in the round, and the replay plays to the round's end.
TEST_F(WatchReplay, TheTapesTapsNeverPressItsControls) {
  win_round_one();
  ASSERT_EQ(run("press WinWatchReplay"), "ok");
  ASSERT_EQ(run("frames 2"), "ok");
  std::vector<std::string> centres;
  for (const char* control : {"ReplaySkip", "ReplayPause", "ReplayDouble"}) {
    float x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(std::sscanf(run(std::string("rect ") + control).c_str(), "%f %f %f %f", &x, &y, &w, &h), 4) << control;
    centres.push_back("tap " + std::to_string(x + w / 2) + " " + std::to_string(y + h / 2));
  }
  ASSERT_EQ(run("press ReplaySkip"), "ok");
  ASSERT_EQ(run("frames 1"), "ok");

  ASSERT_EQ(run("scene 3"), "ok");
  ASSERT_EQ(run("seconds 6"), "ok");
  for (const std::string& tap : centres) {
    run(tap);
    ASSERT_EQ(run("seconds 0.5"), "ok");
  }
  for (const char* line : {"set lookatMe_B.health_B 0", "seconds 3"}) ASSERT_EQ(run(line), "ok") << line;
  ASSERT_EQ(run("shown WinPanel"), "true");
  auto* tape = game::replay::RoundTape::of(*engine);
  ASSERT_EQ(run("press WinWatchReplay"), "ok");
  ASSERT_EQ(run("frames 2"), "ok");
  for (int i = 0; i < 30 * 60 && tape->playing(); ++i) run("frames 1");
  ASSERT_FALSE(tape->playing());
  ASSERT_TRUE(tape->last_replay_matched());
  EXPECT_TRUE(*tape->last_replay_matched()) << "the replay ended before the tape did";
  EXPECT_EQ(run("shown WinPanel"), "true");
}

TEST_F(WatchReplay, NoTapeNoReplay) {
  // A defeat panel opened before any round ended in this scene has nothing to show.
  ASSERT_EQ(run("scene 4"), "ok");
  ASSERT_EQ(run("frames 2"), "ok");
  EXPECT_FALSE(game::replay::RoundTape::of(*engine)->can_watch());
  ASSERT_EQ(run("call RoundReplay WatchReplay"), "ok");
  ASSERT_EQ(run("frames 1"), "ok");
  EXPECT_FALSE(game::replay::RoundTape::of(*engine)->playing());
}

}  // namespace
