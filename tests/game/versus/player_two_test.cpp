// Player 2 on robot B in the versus scene: robot B's own routines land on an idle
// robot A, a press that cannot act does nothing, robot B attacks only when told
// (while in a round it still attacks on its own), and its steps walk it in no closer
// than robot A walks and back inside the ropes.
#include <gtest/gtest.h>

#include <string>

#include "app/console.h"
#include "game/assets/RingRopes.h"
#include "game/fight/scriptManager.h"
#include "game/rounds.h"
#include "game/versus/PlayerTwo.h"
#include "tests/support/fixture.h"

namespace {

class PlayerTwoTest : public ::testing::Test {
 protected:
  std::string run(const std::string& line) { return console.run(line); }
  float number(const std::string& name) { return std::stof(run("get " + name)); }
  // Robot B walks in from its mark until it stands in punching range, then lets go.
  void walk_in() {
    ASSERT_EQ(run("call PlayerTwo P2ForwardDown"), "ok");
    for (int i = 0; i < 600 && number("scriptManager.disAB") > 3.1f; ++i) run("frames 1");
    ASSERT_EQ(run("call PlayerTwo P2ForwardUp"), "ok");
    ASSERT_EQ(run("seconds 1"), "ok");
  }
  void open_versus() {
    ASSERT_EQ(run("scene " + std::to_string(game::scene_no::kVersus)), "ok");
    ASSERT_EQ(run("seconds 2"), "ok");
  }

  std::unique_ptr<eng::Engine> engine = test::game_engine(3);
  app::Console console{*engine};
};

TEST_F(PlayerTwoTest, APunchLandsOnAnIdleRobotA) {
  open_versus();
  walk_in();
  const float d = number("scriptManager.disAB");
  EXPECT_GE(d, game::versus::PlayerTwo::kStopForwardBelow - 0.1f);
  EXPECT_LE(d, 3.3f);  // in its punching range
  EXPECT_EQ(run("state Robo_A"), "Base Layer.ReadyIdle_A");
  ASSERT_EQ(run("call PlayerTwo P2Punch"), "ok");
  EXPECT_EQ(run("param Robo_B R_Punch_B"), "true");
  ASSERT_EQ(run("seconds 1.5"), "ok");
  EXPECT_LT(number("scriptManager.health_A"), 100.0f);
  EXPECT_EQ(run("param Robo_B R_Punch_B"), "false");  // held for the routine's own time
}

// Each attack starts robot B's routine of the same name, and only that one.
TEST_F(PlayerTwoTest, EachAttackStartsItsOwnRoutine) {
  const std::pair<const char*, const char*> kAttacks[] = {{"P2Punch", "R_Punch_B"},
                                                          {"P2Kick", "Kick_B"},
                                                          {"P2InvertedKick", "superInvertedKick_B"},
                                                          {"P2LegSweep", "LegSweep_B"}};
  open_versus();
  walk_in();
  for (const auto& [op, param] : kAttacks) {
    ASSERT_EQ(run(std::string("call PlayerTwo ") + op), "ok");
    for (const auto& [other, other_param] : kAttacks)
      EXPECT_EQ(run(std::string("param Robo_B ") + other_param), other == op ? "true" : "false") << op;
    // Back on its guard, and robot A on its feet, before the next.
    ASSERT_EQ(run("seconds 4"), "ok");
  }
}

// A press that cannot act does nothing: robot B busy, the fight paused, the round over.
TEST_F(PlayerTwoTest, APressThatCannotActDoesNothing) {
  struct Case {
    const char* why;
    const char* before;  // a console line that makes the press one that cannot act
    const char* refusal;
  };
  const Case kCases[] = {
      {"mid-move", "call PlayerTwo P2Punch", "robot B is busy"},
      {"paused", "call scriptManager Pause", "the fight is held"},
      {"round over", "set scriptManager.health_A 0", "the round is over"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.why);
    game::reset_program_state();
    open_versus();
    walk_in();
    ASSERT_EQ(run(c.before), "ok");
    ASSERT_EQ(run("frames 6"), "ok");
    run("log");
    ASSERT_EQ(run("call PlayerTwo P2Kick"), "ok");
    EXPECT_EQ(run("param Robo_B Kick_B"), "false");
    EXPECT_TRUE(engine->log().contains(std::string("PlayerTwo: P2Kick refused: ") + c.refusal));
  }
}

// Robot B's own attacks: on in a round, off in versus, where robot A stands unhurt in range.
TEST_F(PlayerTwoTest, RobotBAttacksOnItsOwnOnlyInARound) {
  ASSERT_EQ(run("scene 3"), "ok");
  ASSERT_EQ(run("seconds 12"), "ok");
  EXPECT_LT(number("scriptManager.health_A"), 100.0f);
  open_versus();
  walk_in();
  ASSERT_EQ(run("seconds 12"), "ok");
  EXPECT_EQ(number("scriptManager.health_A"), 100.0f);
}

// Held back, robot B walks away as far as robot A may step back, and never leaves the ring.
TEST_F(PlayerTwoTest, StepsKeepInsideTheRopes) {
  open_versus();
  walk_in();
  const float near = number("scriptManager.disAB");
  ASSERT_EQ(run("call PlayerTwo P2BackDown"), "ok");
  ASSERT_EQ(run("seconds 8"), "ok");
  EXPECT_GT(number("scriptManager.disAB"), near + 1.0f);
  // No further back than robot A may step back from it.
  EXPECT_LT(number("scriptManager.disAB"), game::versus::PlayerTwo::kStopBackwardFrom + 0.1f);
  const game::RingRopes* ropes = game::ropes_of(*engine->scene());
  ASSERT_NE(ropes, nullptr);
  const glm::vec3 at = engine->scene()->find("Robo_B")->position();
  EXPECT_TRUE(ropes->inside(at));
  ASSERT_EQ(run("call PlayerTwo P2BackUp"), "ok");
  ASSERT_EQ(run("seconds 1"), "ok");
  EXPECT_EQ(run("state Robo_B"), "Base Layer.ReadyIdle");
}

}  // namespace
