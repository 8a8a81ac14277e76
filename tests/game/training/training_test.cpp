// Training: a practice against Optimus with robot B fighting as in round 10, played
// for 60 s with presses, leaves the twelve keys and the campaign figures as they
// were; healths refill, charges are free, the readout names the last blow, a locked
// opponent cannot be practised against, and HOME leads back to the selection scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/console.h"
#include "game/campaign/campaign_record.h"
#include "game/fight/round_tiers.h"
#include "game/game.h"
#include "game/save/progress_keys.h"
#include "game/training/Training.h"
#include "engine/ui/widgets.h"
#include "tests/support/fixture.h"
#include "tests/support/saved_progress.h"

namespace {

class Training : public ::testing::Test {
 protected:
  void SetUp() override {
    game::reset_program_state();
    // A player part way through: some cash, two rounds won, one charge left, both flags set.
    const std::pair<const char*, int> start[] = {{game::keys::LevelCashPref, 500}, {game::keys::UOR, 2},
                                                 {game::keys::SuperKicks, 1},      {game::keys::once, 1},
                                                 {game::keys::Once, 1}};
    for (const auto& [key, value] : start) engine->prefs().set_int(key, value);
  }
  void TearDown() override { game::reset_program_state(); }

  std::string run(const std::string& line) { return console.run(line); }
  void open_opponents() {
    for (const char* line : {"scene 1", "frames 2", "press PlayerSelBtn", "frames 1"}) ASSERT_EQ(run(line), "ok");
  }

  std::unique_ptr<eng::Engine> engine = test::game_engine(5);
  app::Console console{*engine};
};

TEST_F(Training, SixtySecondsAgainstRoundTenWriteNothing) {
  const test::SavedProgress before = test::saved_progress(engine->prefs());
  open_opponents();
  ASSERT_EQ(run("press TrainingBtn"), "ok");
  ASSERT_EQ(run("frames 2"), "ok");
  EXPECT_EQ(run("get scene.active"), "3");  // Optimus's first arena
  EXPECT_EQ(run("shown TrainingTag"), "true");
  ASSERT_EQ(run("call TrainingCoach TrainRound 10"), "ok");
  EXPECT_EQ(run("text TrainingMode"), "ROBOT B FIGHTS AS IN ROUND 10");
  // Round 10's damage tiers are lent; the active scene number stays the arena's.
  EXPECT_EQ(game::tiers_scene(*engine), 12);
  EXPECT_EQ(run("get LevelManager.ActiveSceneNo"), "3");

  ASSERT_EQ(run("seconds 6"), "ok");
  ASSERT_EQ(run("press Proceed"), "ok");
  ASSERT_EQ(run("seconds 1.2"), "ok");
  ASSERT_EQ(run("release Proceed"), "ok");
  int lowest_B = 100;
  for (int i = 0; i < 60; ++i) {
    // A punch and a kick a second; a power kick now and then.
    for (const char* line : {"press R_punch", "frames 6", "release R_punch", "seconds 0.4", "press Combo", "press Kick",
                             "frames 6", "release Kick", "release Combo", "seconds 0.4"})
      run(line);
    lowest_B = std::min(lowest_B, std::stoi(run("get lookatMe_B.health_B")));
    ASSERT_EQ(run("shown WinPanel"), "false");
    ASSERT_EQ(run("shown DefeatPanel"), "false");
  }
  EXPECT_LT(lowest_B, 100);  // the blows landed
  EXPECT_NE(run("text TrainingReadout").find("DAMAGE"), std::string::npos) << run("text TrainingReadout");
  EXPECT_NE(run("text TrainingReadout").find("FRAMES, PRESS TO CONTACT"), std::string::npos);
  EXPECT_NE(run("text TrainingReadout").find("DISTANCE: "), std::string::npos);
  // Special moves cost nothing while practising.
  EXPECT_GE(std::stoi(run("get pref.SuperKicks")), game::training::TrainingCoach::kFreeCharges - 1);

  ASSERT_EQ(run("press TrainingHome"), "ok");
  ASSERT_EQ(run("frames 1"), "ok");
  EXPECT_EQ(run("get scene.active"), "1");
  EXPECT_FALSE(engine->sandbox().is_open());
  test::expect_same_progress(before, engine->prefs());
}

TEST_F(Training, HealthsRefillBeforeARoundCouldEnd) {
  open_opponents();
  ASSERT_EQ(run("press TrainingBtn"), "ok");
  ASSERT_EQ(run("frames 2"), "ok");
  ASSERT_EQ(run("set lookatMe_B.health_B 0"), "ok");
  ASSERT_EQ(run("set scriptManager.health_A -3"), "ok");
  ASSERT_EQ(run("frames 1"), "ok");
  EXPECT_EQ(run("get lookatMe_B.health_B"), "100");
  EXPECT_EQ(run("get scriptManager.health_A"), "100");
  EXPECT_EQ(run("get scriptManager.isWin"), "false");
  EXPECT_EQ(run("get scriptManager.isLose"), "false");
}

// The last kick is made once per fight; each robot B the practice refills is a new one.
TEST_F(Training, TheLastKickCanBePractisedOnEveryRefilledRobotB) {
  open_opponents();
  ASSERT_EQ(run("press TrainingBtn"), "ok");
  ASSERT_EQ(run("frames 2"), "ok");
  ASSERT_EQ(run("call TrainingCoach TrainStill"), "ok");
  ASSERT_EQ(run("seconds 6"), "ok");
  for (int bout = 1; bout <= 3; ++bout) {
    ASSERT_EQ(run("set lookatMe_B.health_B 15"), "ok");
    ASSERT_EQ(run("frames 2"), "ok");
    ASSERT_EQ(run("shown superKick"), "true") << "bout " << bout;
    ASSERT_EQ(run("press superKick"), "ok");
    ASSERT_EQ(run("seconds 8"), "ok");  // the slow motion and robot B's fall are over
    EXPECT_EQ(run("get lookatMe_B.health_B"), "100") << "bout " << bout << ": robot B did not go down";
  }
  EXPECT_FALSE(engine->log().contains("scriptManager: SuperKickDown refused: already under way"));
}

// One health spent at a time: the refill must come before the round's checks in the
// same frame, or spending robot B's health alone would win the practice.
TEST_F(Training, OneSpentHealthRefillsBeforeTheRoundsChecks) {
  open_opponents();
  ASSERT_EQ(run("press TrainingBtn"), "ok");
  ASSERT_EQ(run("frames 2"), "ok");
  for (const char* spend : {"set lookatMe_B.health_B 0", "set scriptManager.health_A 0"}) {
    ASSERT_EQ(run(spend), "ok");
    ASSERT_EQ(run("frames 1"), "ok");
    EXPECT_EQ(run("get lookatMe_B.health_B"), "100") << spend;
    EXPECT_EQ(run("get scriptManager.health_A"), "100") << spend;
    EXPECT_EQ(run("get scriptManager.isWin"), "false") << spend;
    EXPECT_EQ(run("get scriptManager.isLose"), "false") << spend;
    EXPECT_EQ(run("shown WinPanel"), "false") << spend;
    EXPECT_EQ(run("shown DefeatPanel"), "false") << spend;
  }
}

TEST_F(Training, RobotBStandsStillAndOnlyWalksWhenTold) {
  open_opponents();
  ASSERT_EQ(run("press TrainingBtn"), "ok");
  ASSERT_EQ(run("frames 2"), "ok");
  ASSERT_EQ(run("call TrainingCoach TrainStill"), "ok");
  ASSERT_EQ(run("seconds 6"), "ok");
  const std::string at = run("pos Robo_B");
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(run("seconds 1"), "ok");
    EXPECT_EQ(run("get scriptManager.isB_attacking"), "false");
  }
  EXPECT_EQ(run("pos Robo_B"), at);
  ASSERT_EQ(run("call TrainingCoach TrainWalk"), "ok");
  ASSERT_EQ(run("seconds 3"), "ok");
  EXPECT_NE(run("pos Robo_B"), at);  // it walks in, and never strikes
  EXPECT_EQ(run("get scriptManager.health_A"), "100");
}

TEST_F(Training, ALockedOpponentCannotBePractised) {
  open_opponents();
  const auto* button = engine->scene()->find("TrainingBtn")->get<eng::Button>();
  EXPECT_TRUE(button->ready());
  ASSERT_EQ(run("press Nextbtn"), "ok");  // SW, still locked
  EXPECT_FALSE(button->ready());          // drawn greyed
  ASSERT_EQ(run("press TrainingBtn"), "ok");
  ASSERT_EQ(run("frames 2"), "ok");
  EXPECT_EQ(run("get scene.active"), "1");
  EXPECT_FALSE(engine->sandbox().is_open());
}

}  // namespace
