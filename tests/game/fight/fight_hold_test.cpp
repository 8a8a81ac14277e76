// Nothing covers a running fight: while an ad, the unlock panel or a pause panel is
// over it, no game time passes and robot A loses nothing; Esc over an ad pauses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/console.h"
#include "engine/time/time.h"
#include "game/fight/scriptManager.h"
#include "game/game.h"
#include "tests/support/fixture.h"

namespace {

class FightHoldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::reset_program_state();
    engine->ads().set_mode(eng::Ads::Mode::Overlay);
  }
  void TearDown() override { game::reset_program_state(); }
  std::string run(const std::string& line) { return console.run(line); }

  std::unique_ptr<eng::Engine> engine = test::game_engine(3);
  app::Console console{*engine};
};

// The ads the panels' buttons show as the next round opens.
TEST_F(FightHoldTest, AnAdAtTheRoundsStartHoldsTheFightUntilItIsGone) {
  struct Case {
    const char* name;
    bool rewarded;
    double ad_seconds;
  };
  for (const Case c : {Case{"interstitial", false, 2.0}, Case{"rewarded", true, 5.0}}) {
    SCOPED_TRACE(c.name);
    game::reset_program_state();
    if (c.rewarded)
      engine->ads().show_rewarded(nullptr);
    else
      engine->ads().show_interstitial();
    ASSERT_EQ(run("scene 5"), "ok");
    ASSERT_EQ(run("seconds " + std::to_string(c.ad_seconds - 0.1)), "ok");
    EXPECT_EQ(run("get time.scale"), "0");
    EXPECT_EQ(run("get time.scale.by"), "FightHold");
    EXPECT_EQ(run("get scriptManager.health_A"), "100");
    ASSERT_EQ(run("seconds 0.2"), "ok");
    EXPECT_EQ(engine->ads().showing(), eng::Ads::Showing::Nothing);
    EXPECT_EQ(run("get time.scale"), "1");
  }
}

// Covered between two frames (a console's call, not a button of the frame), the next
// frame's physics steps still run before the hold: the blow robot B was about to land
// then lands on nothing. And a scale set back to 1 under a cover is held again.
TEST_F(FightHoldTest, ABlowDueJustAfterTheFightIsCoveredCostsNothing) {
  struct Cover {
    const char* what;
    std::vector<const char*> lines;
  };
  const Cover kCovers[] = {
      {"a video asked for from the console", {"call LevelManager L4WatchVidL8"}},
      {"the pause panel shown, the game resumed beneath it", {"call PanelSwitch Show", "call scriptManager Resume"}},
  };
  // The frame of robot B's first blow in round 1, the same in every run of one seed.
  long long due = 0;
  {
    game::reset_program_state();
    auto e = test::game_engine(3);
    e->ads().set_mode(eng::Ads::Mode::Overlay);
    app::Console c{*e};
    ASSERT_EQ(c.run("scene 3"), "ok");
    for (; due < 20 * 60 && game::scriptManager::health_A >= 100.0f; ++due) c.run("frames 1");
    ASSERT_LT(game::scriptManager::health_A, 100.0f) << "robot B never struck";
  }
  for (const Cover& cover : kCovers) {
    SCOPED_TRACE(cover.what);
    game::reset_program_state();
    auto e = test::game_engine(3);
    e->ads().set_mode(eng::Ads::Mode::Overlay);
    app::Console c{*e};
    ASSERT_EQ(c.run("scene 3"), "ok");
    ASSERT_EQ(c.run("frames " + std::to_string(due - 1)), "ok");
    ASSERT_EQ(game::scriptManager::health_A, 100.0f);
    for (const char* line : cover.lines) ASSERT_EQ(c.run(line), "ok") << line;
    ASSERT_EQ(c.run("seconds 3"), "ok");
    EXPECT_EQ(game::scriptManager::health_A, 100.0f);
    EXPECT_EQ(c.run("get time.scale"), "0");
  }
}

TEST_F(FightHoldTest, TheUnlockPanelHoldsTheFightItCovers) {
  for (int scene : {6, 10}) {
    SCOPED_TRACE(scene);
    game::reset_program_state();
    ASSERT_EQ(run("scene " + std::to_string(scene)), "ok");
    ASSERT_EQ(run("seconds 60"), "ok");
    EXPECT_EQ(run("shown UNLOCKBOXERPANEL"), "true");
    EXPECT_EQ(run("get scriptManager.health_A"), "100");
    EXPECT_EQ(run("get time.scale"), "0");
  }
  // Bought: the panel goes and the fight starts.
  ASSERT_EQ(run("set pref.LevelCashPref 30000"), "ok");
  ASSERT_EQ(run("press UnlockBuy"), "ok");
  ASSERT_EQ(run("frames 1"), "ok");
  EXPECT_EQ(run("get time.scale"), "1");
}

TEST_F(FightHoldTest, EscOverAnAdClosesItAndPausesTheFightBeneath) {
  engine->ads().show_rewarded(nullptr);
  ASSERT_EQ(run("scene 5"), "ok");
  ASSERT_EQ(run("seconds 1"), "ok");
  run("key Escape");
  ASSERT_EQ(run("frames 1"), "ok");
  EXPECT_EQ(engine->ads().showing(), eng::Ads::Showing::Nothing);
  EXPECT_EQ(run("shown PausePanel"), "true");
  ASSERT_EQ(run("seconds 20"), "ok");
  EXPECT_EQ(run("get time.scale"), "0");
  EXPECT_EQ(run("get scriptManager.health_A"), "100");
  // RESUME is the player's to press.
  ASSERT_EQ(run("press ResumeButton"), "ok");
  ASSERT_EQ(run("frames 1"), "ok");
  EXPECT_EQ(run("get time.scale"), "1");
}

TEST_F(FightHoldTest, QuitFromThePauseLeavesWithinTwoSecondsOfRealTime) {
  ASSERT_EQ(run("scene 3"), "ok");
  ASSERT_EQ(run("frames 2"), "ok");
  ASSERT_EQ(run("press PauseButton"), "ok");
  ASSERT_EQ(run("press PauseQuit"), "ok");
  EXPECT_EQ(run("get time.scale"), "0");
  ASSERT_EQ(run("seconds 1.4"), "ok");
  EXPECT_FALSE(engine->app().quit_requested());
  ASSERT_EQ(run("seconds 0.2"), "ok");
  EXPECT_TRUE(engine->app().quit_requested());
}

// Holding BACK into the ropes is no guard: robot A stands there, idle, and robot B comes.
TEST_F(FightHoldTest, RobotAHeldAgainstTheRopesStandsAndIsAttacked) {
  for (int scene : {3, 7, 12}) {
    SCOPED_TRACE(scene);
    game::reset_program_state();
    engine->ads().set_mode(eng::Ads::Mode::Headless);
    ASSERT_EQ(run("scene " + std::to_string(scene)), "ok");
    ASSERT_EQ(run("frames 1"), "ok");
    ASSERT_EQ(run("press Retreat"), "ok");
    ASSERT_EQ(run("seconds 20"), "ok");
    EXPECT_EQ(run("param Robo_A walk_bwd"), "false");
    EXPECT_LT(std::stof(run("get scriptManager.health_A")), 95.0f);
  }
}

}  // namespace
