// Robot A's receiver: the marks at creation and start-up, facing, the step buttons
// and walk bools at both edges of their distances, and robot B's blows.
#include <gtest/gtest.h>

#include <string>

#include "game/fight/ring_marks.h"
#include "tests/game/hits/combat_fixture.h"

namespace {

using game::lookAt;
using game::scriptManager;

struct LookAtTest : ::testing::Test {
  test::CombatScene ring;
  bool param(const char* name) { return ring.anim_a->get_bool(name); }
  void hit(const char* tag) { ring.look_a->on_trigger_enter(ring.limb(tag)); }
};

TEST_F(LookAtTest, PutsBothRobotsOnTheirMarksAndShowsTheButtons) {
  // Robot A's mark is set at creation, robot B's at start-up; the frame after
  // turns robot A towards robot B.
  EXPECT_FLOAT_EQ(ring.robo_a->position().x, game::kStartMarkA.x);
  EXPECT_FLOAT_EQ(ring.robo_a->position().z, game::kStartMarkA.z);
  EXPECT_FLOAT_EQ(ring.robo_b->position().x, game::kMarkB.x);
  EXPECT_FLOAT_EQ(ring.robo_b->position().z, game::kMarkB.z);
  EXPECT_EQ(ring.look_a->OpponentTransform, ring.robo_b);
  ASSERT_NE(ring.look_a->Punch, nullptr);
  ASSERT_NE(ring.look_a->Kick, nullptr);
  EXPECT_TRUE(ring.look_a->Punch->object().shown());
  EXPECT_TRUE(ring.look_a->Kick->object().shown());
}

TEST(LookAtStart, LowersTheStepFlags) {
  lookAt::proceed = true;
  lookAt::retreat = true;
  test::CombatScene ring;
  EXPECT_FALSE(lookAt::proceed);
  EXPECT_FALSE(lookAt::retreat);
}

TEST_F(LookAtTest, FacesRobotBEveryFrame) {
  ring.robo_b->set_position({3.0f, 0.0f, -2.5f});  // straight to robot A's right
  ring.frames(1);
  const glm::vec3 f = ring.robo_a->forward();
  EXPECT_NEAR(f.x, 1.0f, 1e-4f);
  EXPECT_NEAR(f.z, 0.0f, 1e-4f);
}

TEST_F(LookAtTest, StepButtonsDriveTheStepFlags) {
  const eng::OperationTable& ops = ring.look_a->operations();
  auto call = [&](const char* op) { ASSERT_EQ(eng::invoke(*ring.look_a, op, {}), ""); };
  ASSERT_NE(ops.find("OnProceedPressed"), nullptr);
  call("OnProceedPressed");
  EXPECT_TRUE(lookAt::proceed);
  call("OnRetreatPressed");
  EXPECT_TRUE(lookAt::retreat);
  call("OnProceedUp");
  EXPECT_FALSE(lookAt::proceed);
  call("OnRetreatUp");
  EXPECT_FALSE(lookAt::retreat);
}

TEST_F(LookAtTest, WalkBoolsStopAtTheirDistances) {
  struct Case {
    bool proceed, retreat;
    float dis;
    bool walk_fwd, walk_bwd, stop;
  };
  const Case kCases[] = {
      {true, false, 3.0f, true, false, false},    // exactly 3: still walks in
      {true, false, 2.99f, false, false, true},   // just inside 3: stops
      {false, true, 7.5f, false, false, false},   // exactly 7.5: no further back
      {false, true, 7.49f, false, true, false},
      {true, true, 5.0f, true, true, false},      // both held in between: both bools
      {false, false, 1.0f, false, false, true},
  };
  for (const Case& c : kCases) {
    lookAt::proceed = c.proceed;
    lookAt::retreat = c.retreat;
    scriptManager::disAB = c.dis;
    ring.frames(1);
    EXPECT_EQ(param("walk_fwd"), c.walk_fwd) << c.dis;
    EXPECT_EQ(param("walk_bwd"), c.walk_bwd) << c.dis;
    EXPECT_EQ(lookAt::stopMoving, c.stop) << c.dis;
  }
}

TEST_F(LookAtTest, BlowsOfRobotBByTagAndAttackInEveryScene) {
  struct Case {
    const char* tag;
    eng::Static<bool>* attack;
    float damage;
    const char* reaction;  // robot A's parameter raised, or null
  };
  const Case kCases[] = {
      {"BRHC", &scriptManager::isR_punch_B, 3, "R_PunchReceive_A"},
      {"BRFC", &scriptManager::isLegSweep_B, 5, "LegSweepReceive_A"},
      {"BLFC", &scriptManager::isLegSweep_B, 5, "LegSweepReceive_A"},
      {"BRFC", &scriptManager::isKick_B, 5, "KickReceive_A"},
      {"BRFC", &scriptManager::isSuperInvertedKick_B, 5, "superKickInvertedReceive_A"},
      // The wrong limb for the attack, or no attack at all, costs nothing.
      {"BLFC", &scriptManager::isKick_B, 0, nullptr},
      {"BRHC", &scriptManager::isKick_B, 0, nullptr},
      {"BRFC", &scriptManager::isR_punch_B, 0, nullptr},
      {"ABC", &scriptManager::isR_punch_B, 0, nullptr},
      {"BRFC", nullptr, 0, nullptr},
  };
  // Robot A's damage is the same in every scene, fights or not.
  for (int scene : {3, 9, 12, 1}) {
    for (const Case& c : kCases) {
      test::CombatScene fresh(scene);
      if (c.attack) *c.attack = true;
      scriptManager::health_A = 100.0f;
      fresh.look_a->on_trigger_enter(fresh.limb(c.tag));
      EXPECT_FLOAT_EQ(scriptManager::health_A, 100.0f - c.damage) << c.tag << " in scene " << scene;
      if (c.reaction) {
        EXPECT_TRUE(fresh.anim_a->get_bool(c.reaction)) << c.tag;
      }
      if (c.attack) *c.attack = false;
    }
  }
}

TEST_F(LookAtTest, PunchLogsWhatIsLeftAndFlinchesBriefly) {
  scriptManager::isR_punch_B = true;
  scriptManager::health_A = 50.0f;
  hit("BRHC");
  EXPECT_TRUE(ring.log().contains("health_A is : 47"));
  ring.game_seconds(0.07);
  EXPECT_TRUE(param("R_PunchReceive_A"));
  ring.game_seconds(0.03);
  EXPECT_FALSE(param("R_PunchReceive_A"));
}

TEST_F(LookAtTest, LegSweepWithBothFeetCostsTen) {
  scriptManager::isLegSweep_B = true;
  hit("BRFC");
  hit("BLFC");
  EXPECT_FLOAT_EQ(scriptManager::health_A, 90.0f);
}

TEST_F(LookAtTest, TwoKicksWithinTwoSecondsCostTenAndHoldFromTheSecond) {
  scriptManager::isKick_B = true;
  hit("BRFC");
  ring.game_seconds(1.5);
  hit("BRFC");
  EXPECT_FLOAT_EQ(scriptManager::health_A, 90.0f);
  ring.game_seconds(1.9);
  EXPECT_TRUE(param("KickReceive_A"));  // 3.4 s after the first kick
  ring.game_seconds(0.2);
  EXPECT_FALSE(param("KickReceive_A"));
}

TEST_F(LookAtTest, InvertedKickFlinchesForOneSecond) {
  scriptManager::isSuperInvertedKick_B = true;
  hit("BRFC");
  ring.game_seconds(0.95);
  EXPECT_TRUE(param("superKickInvertedReceive_A"));
  ring.game_seconds(0.1);
  EXPECT_FALSE(param("superKickInvertedReceive_A"));
}

TEST_F(LookAtTest, HealthMayGoBelowZero) {
  scriptManager::isKick_B = true;
  scriptManager::health_A = 2.0f;
  hit("BRFC");
  EXPECT_FLOAT_EQ(scriptManager::health_A, -3.0f);
}

}  // namespace
