// The fight loop: the state it derives every physics step, the offers of the
// distance moves, robot B's attack decisions, and the end of the round.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "game/cameras/Carattack.h"
#include "game/menus/LevelManager.h"
#include "tests/game/fight/fight_fixture.h"
#include "tests/support/case_name.h"

namespace {

using game::lookatMe_B;
using game::scriptManager;
using S = game::scriptManager;

// The scene opened here is 7; a test that needs another round calls open again with its own
// number, as the progress key test does with 3.
class FightLoop : public test::FightScene {
 protected:
  void SetUp() override { open(7); }
  // The leg attack's draw lines since the last call; the routines it starts log too.
  std::vector<std::string> draws() {
    std::vector<std::string> out;
    // Draining empties the log, so lines of other kinds are dropped too; a test that needs them
    // must read the log before calling this. The rfind at position 0 accepts a line only if it
    // starts with the text.
    for (auto& line : engine->log().drain())
      if (line.rfind(" no is : ", 0) == 0) out.push_back(line);
    return out;
  }
};

// Ties an animator state to the flag it should raise. The flag is held by pointer, so the tests
// can pick out the row under test by comparing addresses.
struct MoveCase {
  const char* state;
  eng::Static<bool>* flag;
};

TEST_F(FightLoop, EachAttackStateOfRobotARaisesItsFlagAlone) {
  const MoveCase moves[] = {
      {"SuperKick", &S::isSuperKick}, {"flipkick", &S::isFlipKick}, {"R_punch", &S::isR_punch},
      {"LegSweep_A", &S::isLegSweep}, {"JabCross", &S::isJabCross}, {"comboPunch_A", &S::iscomboPunch_A},
      {"Kick1", &S::isKick1_A},       {"Kick2", &S::isKick2_A},
  };
  place(3.6f);
  for (const MoveCase& m : moves) {
    put(m.state, "ReadyIdle");
    step();
    // All eight flags are read for each state, so a flag left over from the row before fails as
    // well: the flipkick step has to lower isSuperKick, not just raise isFlipKick.
    for (const MoveCase& other : moves) EXPECT_EQ(other.flag->get(), other.flag == m.flag) << m.state;
    EXPECT_TRUE(S::isA_attacking) << m.state;
    EXPECT_FALSE(S::isA_Idle);
    EXPECT_FALSE(S::isClick_enable);
  }
  // Returning to idle from the last kick shows that the step works these three flags out afresh in
  // both directions and does not merely latch them.
  put("ReadyIdle_A", "ReadyIdle");
  step();
  EXPECT_TRUE(S::isA_Idle);
  EXPECT_FALSE(S::isA_attacking);
  EXPECT_TRUE(S::isClick_enable);
}

TEST_F(FightLoop, RobotBsAttackStatesRaiseTheirFlagsButLeaveItNotAttacking) {
  const MoveCase moves[] = {{"LegSweep_B", &S::isLegSweep_B}, {"R_punch_B", &S::isR_punch_B}, {"Kick_B", &S::isKick_B}};
  place(3.6f);
  for (const MoveCase& m : moves) {
    put("ReadyIdle_A", m.state);
    // Half a second is neither zero nor one step's growth, so a kept counter and a restarted one
    // can be told apart.
    sm->counter = 0.5f;
    S::isB_attacking = true;  // as when robot B's attack was decided in the step before
    step();
    for (const MoveCase& other : moves) EXPECT_EQ(other.flag->get(), other.flag == m.flag) << m.state;
    // The walk test clears what the attack state set, so the next step restarts
    // robot B's idle time.
    EXPECT_FALSE(S::isB_attacking) << m.state;
    // The counter outlives this step because the decision to restart it was taken while
    // isB_attacking was still true; the flag is lowered later in the same step.
    EXPECT_FLOAT_EQ(sm->counter, 0.5f);
    step();
    EXPECT_FLOAT_EQ(sm->counter, 0.0f) << m.state;
  }
}

TEST_F(FightLoop, TheInvertedKickCountsAsAttacking) {
  place(3.6f);
  put("ReadyIdle_A", "superInvertedKick_B");
  sm->counter = 0.5f;
  S::isB_attacking = true;
  // Here isB_attacking survives the step, unlike in the three states of the test above, so the
  // second step finds robot B still busy and leaves the counter at 0.5.
  step();
  EXPECT_TRUE(S::isSuperInvertedKick_B);
  EXPECT_TRUE(S::isB_attacking);
  step();
  EXPECT_FLOAT_EQ(sm->counter, 0.5f);
}

TEST_F(FightLoop, RobotBIdleTimeGrowsInBothIdleStates) {
  place(3.6f);
  for (const char* idle : {"ReadyIdle", "dizzy_Idle"}) {
    put("WalkFwd_A", idle);
    // Zeroed on each pass, so 0.02 is the growth of one step in this idle state and not a sum over
    // both.
    sm->counter = 0.0f;
    S::isA_attacking = true;  // robot A busy attacking keeps robot B's idle time
    step();
    EXPECT_TRUE(S::isB_Idle);
    EXPECT_NEAR(sm->counter, 0.02f, 1e-6f) << idle;
  }
  // A robot A that is neither idle nor attacking restarts it.
  S::isA_attacking = false;
  // Robot A is still in WalkFwd_A from the loop, so lowering isA_attacking is enough to make it
  // neither idle nor attacking.
  step();
  EXPECT_FLOAT_EQ(sm->counter, 0.0f);
}

TEST_F(FightLoop, RobotBWalksAlongZ) {
  place(5.0f);
  put("ReadyIdle_A", "WalkFwd_B");
  step();
  // Forward for robot B is towards smaller z: one step of 0.02 s at 2.5 units a second takes 5.0
  // to 4.95.
  EXPECT_NEAR(robot_B->position().z, 5.0f - 2.5f * 0.02f, 1e-5f);
  EXPECT_TRUE(S::isB_attacking);
  // Raised by hand so that the last check can see the backward step lower it.
  S::isA_attacking = true;
  put("ReadyIdle_A", "WalkBwd_B");
  step();
  // The robots are not placed again, so this step starts from 4.95. Walking back is slightly
  // faster, 2.6 units a second, which gives 4.95 + 0.052 = 5.002.
  EXPECT_NEAR(robot_B->position().z, 5.0f - 0.05f + 2.6f * 0.02f, 1e-5f);
  EXPECT_TRUE(S::isB_attacking);
  EXPECT_FALSE(S::isA_attacking);
}

// One distance with what it should allow: robot B's leg attack, robot A's punch range, and the
// three buttons that depend on distance.
struct WindowCase {
  float distance;
  bool leg_attack_B, punch_range, jab_cross, leg_sweep, flip_kick;
};
class DistanceWindows : public test::FightScene, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(DistanceWindows, HoldAtTheirExactBounds) {
  open(7);
  const WindowCase& c = GetParam();
  // One charge of each move leaves the distance as the only thing that can hide these two buttons.
  set_pref("FlipKicks", 1);
  set_pref("LegSweeps", 1);
  place(c.distance);
  put("ReadyIdle_A", "ReadyIdle");
  step();
  // Compared exactly on purpose: if placing the robots lost a bit of the float, a row lying on a
  // bound could be judged on the wrong side of it.
  EXPECT_EQ(S::disAB.get(), c.distance);
  EXPECT_EQ(S::LegSweep_B_enabled.get(), c.leg_attack_B);
  EXPECT_EQ(S::isA_inRange.get(), c.punch_range);
  EXPECT_EQ(shown("JabCross"), c.jab_cross);
  EXPECT_EQ(shown("LegSweep"), c.leg_sweep);
  EXPECT_EQ(shown("flipKick"), c.flip_kick);
}

// Several rows sit just either side of a bound: punch range is off at 2.89 and on at 2.9, and the
// leg moves are on at 4.1 and off at 4.11. At 3.3 the punch range has ended and robot B's leg
// attack has begun, so no row has both. The flip kick stands apart, from 5.5 to 6.9.
INSTANTIATE_TEST_SUITE_P(Bounds, DistanceWindows,
                         ::testing::Values(WindowCase{2.89f, false, false, false, false, false},
                                           WindowCase{2.9f, false, true, false, false, false},
                                           WindowCase{3.0f, false, true, true, true, false},
                                           WindowCase{3.3f, true, false, true, true, false},
                                           WindowCase{3.5f, true, false, false, true, false},
                                           WindowCase{4.1f, true, false, false, true, false},
                                           WindowCase{4.11f, false, false, false, false, false},
                                           WindowCase{5.5f, false, false, false, false, true},
                                           WindowCase{6.9f, false, false, false, false, true},
                                           WindowCase{6.91f, false, false, false, false, false}),
                         [](const auto& info) { return test::case_name("distance", info.param.distance); });

TEST_F(FightLoop, FlipKickAndLegSweepAreOfferedOnlyWithACharge) {
  set_pref("FlipKicks", 0);
  set_pref("LegSweeps", 0);
  // 3.5 lies in the leg sweep's window and 6.0 in the flip kick's, so at each distance one move is
  // held back by its missing charge alone.
  for (float d : {3.5f, 6.0f}) {
    place(d);
    // Both animator flags are raised first, so the checks below prove that the step withdraws a
    // move already requested, not only its button.
    anim_A->set_bool("FlipKick_A", true);
    anim_A->set_bool("LegSweep_A", true);
    step();
    EXPECT_FALSE(shown("flipKick")) << d;
    EXPECT_FALSE(shown("LegSweep")) << d;
    EXPECT_FALSE(anim_A->get_bool("FlipKick_A"));
    EXPECT_FALSE(anim_A->get_bool("LegSweep_A"));
  }
  // The counterpart: the same distance with one charge shows the button, so it was the charge that
  // hid it.
  set_pref("LegSweeps", 1);
  place(3.5f);
  step();
  EXPECT_TRUE(shown("LegSweep"));
}

TEST_F(FightLoop, TheLastKickIsOfferedBelow21AndWithdrawsTheOtherAttacks) {
  set_pref("LegSweeps", 1);
  // 3.2 is inside the range where the distance table offers both the jab cross and the leg sweep.
  place(3.2f);
  anim_A->set_bool("punchR", true);
  anim_A->set_bool("Kick1", true);
  // 20.5 falls between two limits: below 21 for the last kick, yet above 20 for the distance
  // moves, so one step tests both.
  lookatMe_B::health_B = 20.5f;
  step();
  EXPECT_TRUE(shown("superKick"));
  for (const char* b : {"R_punch", "Kick", "Combo"}) EXPECT_FALSE(shown(b)) << b;
  EXPECT_FALSE(anim_A->get_bool("punchR"));
  EXPECT_FALSE(anim_A->get_bool("Kick1"));
  // Above 20 the distance moves come back in the same step.
  EXPECT_TRUE(shown("JabCross"));
  EXPECT_TRUE(shown("LegSweep"));

  // 21 is the upper bound, which is excluded, and 0 is a robot B already beaten; the kick needs a
  // health strictly between them.
  for (float h : {21.0f, 0.0f}) {
    lookatMe_B::health_B = h;
    step();
    EXPECT_FALSE(shown("superKick")) << h;
  }
  // Robot B's health of 10 would allow the kick, which leaves robot A's spent health as the reason
  // it is withheld.
  lookatMe_B::health_B = 10.0f;
  S::health_A = 0.0f;
  step();
  EXPECT_FALSE(shown("superKick"));
}

TEST_F(FightLoop, RobotBsLegAttackComesAfterTheRoundsDelayInItsWindow) {
  place(3.5f);
  put("ReadyIdle_A", "ReadyIdle");
  sm->counter = 0.97f;  // 0.99 after the step: not yet above the delay of 1.0
  step();
  EXPECT_FALSE(S::isB_can_Hit);
  EXPECT_TRUE(draws().empty());
  step();  // 1.01
  EXPECT_TRUE(S::isB_can_Hit);
  EXPECT_TRUE(S::isB_attacking);
  const auto lines = draws();
  ASSERT_EQ(lines.size(), 1u);
  // Either result passes, as the test does not fix which one is drawn.
  EXPECT_TRUE(lines[0] == " no is : 0" || lines[0] == " no is : 1") << lines[0];
  EXPECT_EQ(robot_A->local_position, glm::vec3(-0.5434605f, 0.0f, 0.5314474f));
  // It is drawn again on every step until robot B's animation leaves its idle.
  place(3.5f);
  // The first attack moved robot A, so the placing above puts the distance back inside the window
  // before the next step.
  step();
  EXPECT_EQ(draws().size(), 1u);
  put("ReadyIdle_A", "LegSweep_B");
  step();
  EXPECT_TRUE(draws().empty());
}

TEST_F(FightLoop, RobotBMakesNoLegAttackOutsideItsWindowOrWhileARobotIsDown) {
  put("ReadyIdle_A", "ReadyIdle");
  place(3.2f);  // busy, but out of reach of a leg attack
  // Twice the delay, so time cannot be what holds the attack back.
  sm->counter = 2.0f;
  step();
  EXPECT_TRUE(S::isB_attacking);
  // A leg attack shifts robot A, as the test above shows, so a robot A still at the origin means
  // that none was made.
  EXPECT_EQ(robot_A->position(), glm::vec3(0.0f));
  place(3.5f);
  // The distance is now inside the window, so robot A's spent health has to be what stops the
  // attack.
  S::health_A = 0.0f;
  step();
  EXPECT_FALSE(S::isB_attacking);
  EXPECT_EQ(robot_A->position(), glm::vec3(0.0f));
}

TEST_F(FightLoop, RobotBsPunchTimerFiresAtTheDelayAndRestartsWithOneStep) {
  place(3.0f);
  put("ReadyIdle_A", "ReadyIdle");
  lookatMe_B::health_B = 50.0f;
  int fired_on = 0;
  // Stops at the first step that sets the flag. The limit of 60 ends the loop if the timer fails
  // to fire; fired_on is then still 0 and the lower bound below reports it.
  for (int i = 1; i <= 60 && !fired_on; ++i) {
    step();
    if (sm->B_Can_Punch) fired_on = i;
  }
  // 0.02 s a step, compared before it grows: the 51st step begins at 1.0 or just
  // above, whichever way the float sum rounds.
  EXPECT_GE(fired_on, 51);
  EXPECT_LE(fired_on, 52);
  // The step that fires sets the counter back and then adds its own 0.02, so the next wait has
  // already begun.
  EXPECT_FLOAT_EQ(sm->BPunchDelayCounter, 0.02f);
  // The permission to punch lasts for a single step.
  step();
  EXPECT_FALSE(sm->B_Can_Punch);
}

TEST_F(FightLoop, RobotBsPunchTimerOnlyRunsWhileItCouldPunch) {
  place(3.0f);
  put("ReadyIdle_A", "ReadyIdle");
  lookatMe_B::health_B = 50.0f;
  sm->BPunchDelayCounter = 0.5f;
  struct Hold {
    const char* state_A;
    float distance, health_B;
  };
  // Each row breaks one condition: robot A busy punching, a distance just out of range, robot B's
  // health at 20. The counter is not set again between rows, so 0.5 after each one means it is
  // paused, neither growing nor restarting.
  for (const Hold& h :
       {Hold{"R_punch", 3.0f, 50.0f}, Hold{"ReadyIdle_A", 3.3f, 50.0f}, Hold{"ReadyIdle_A", 3.0f, 20.0f}}) {
    put(h.state_A, "ReadyIdle");
    place(h.distance);
    lookatMe_B::health_B = h.health_B;
    // Raised beforehand, so the check shows the step taking the permission away.
    sm->B_Can_Punch = true;
    step();
    EXPECT_FALSE(sm->B_Can_Punch) << h.state_A << " " << h.distance << " " << h.health_B;
    EXPECT_FLOAT_EQ(sm->BPunchDelayCounter, 0.5f);
  }
  put("ReadyIdle_A", "ReadyIdle");
  // The edges together: 2.9 is the nearest distance in range, 20.5 is just above 20, and a counter
  // of exactly 1.0 already fires.
  place(2.9f);
  lookatMe_B::health_B = 20.5f;
  sm->BPunchDelayCounter = 1.0f;
  step();
  EXPECT_TRUE(sm->B_Can_Punch);
}

// ---- The end of the round ----

struct WinCase {
  int scene;
  float health_A;
  int award;
  const char* key;  ///< null: no progress key in this scene
  int progress;
};
class RoundWin : public test::FightScene, public ::testing::WithParamInterface<WinCase> {};

TEST_P(RoundWin, PaysTheAwardAndStoresTheProgressKey) {
  const WinCase& c = GetParam();
  open(c.scene);
  // A balance that is not zero shows that the award is added to it and does not replace it.
  set_pref("LevelCashPref", 100);
  S::health_A = c.health_A;
  lookatMe_B::health_B = 0.0f;
  engine->log().drain();
  frame();
  EXPECT_TRUE(S::isWin);
  EXPECT_EQ(sm->LevelCash, c.award);
  EXPECT_EQ(pref("LevelCashPref"), 100 + c.award);
  // All three keys are read, so a win stored under the wrong key fails too. The null test comes
  // first because a std::string must not be compared with a null pointer.
  for (const char* key : {"UOR", "USWR", "UMR"})
    EXPECT_EQ(pref(key), c.key && std::string(key) == c.key ? c.progress : 0) << key;
  EXPECT_TRUE(shown("WinPanel"));
  EXPECT_TRUE(anim_A->get_bool("isDead_B"));
  EXPECT_EQ(scene->find("COINStxt")->get<eng::Text>()->text, std::to_string(100 + c.award));
  for (const char* b : {"PauseButton", "Proceed", "Retreat", "R_punch", "superKick", "flipKick", "Kick"})
    EXPECT_FALSE(shown(b)) << b;
  EXPECT_TRUE(shown("Combo"));  // a win leaves the power button to the next step
}

// The rows follow (scene - 2) x 1000 x health / 100: scene 6 at 37.5 pays 4000 x 0.375 = 1500.
// Scene 5 at 0.05 would come to 1.5 and pays 0. Progress counts from 1 within each key, so USWR is
// 1 in scene 6 and 4 in scene 9.
INSTANTIATE_TEST_SUITE_P(Awards, RoundWin,
                         ::testing::Values(WinCase{7, 65.0f, 3250, "USWR", 2}, WinCase{3, 100.0f, 1000, "UOR", 1},
                                           WinCase{12, 100.0f, 10000, "UMR", 3}, WinCase{6, 37.5f, 1500, "USWR", 1},
                                           WinCase{5, 0.05f, 0, "UOR", 3}, WinCase{9, 100.0f, 7000, "USWR", 4},
                                           WinCase{10, 50.0f, 4000, "UMR", 1}),
                         [](const auto& info) {
                           return test::case_name("scene", info.param.scene, "health", info.param.health_A);
                         });

TEST_F(FightLoop, AWinWritesItsLogLinesOnce) {
  S::health_A = 65.0f;
  // Health below zero has to be raised to exactly 0 in the frame that declares the win.
  lookatMe_B::health_B = -3.0f;
  engine->log().drain();
  frame();
  EXPECT_EQ(lookatMe_B::health_B.get(), 0.0f);
  // Whole lists are compared, so the order counts: progress, then award and scene, then the new
  // balance.
  const std::vector<std::string> expected{"USWR[] is 2", "3250  Active Scene:7", "3250 PlayerCash"};
  EXPECT_EQ(engine->log().drain(), expected);
  // Robot B's health is still 0 here; paying again would make the balance 6500.
  frame();
  EXPECT_EQ(pref("LevelCashPref"), 3250);
  EXPECT_TRUE(engine->log().drain().empty());
}

// A balance edited by hand near the top of the range stays there instead of wrapping
// round to a debt.
TEST_F(FightLoop, TheAwardHoldsTheBalanceAtTheTopOfItsRange) {
  set_pref("LevelCashPref", INT_MAX - 10);
  lookatMe_B::health_B = 0.0f;
  engine->log().drain();
  frame();
  // The full award is still reported; only the stored balance is cut, here by 4990.
  EXPECT_EQ(sm->LevelCash, 5000);
  EXPECT_EQ(pref("LevelCashPref"), INT_MAX);
  EXPECT_EQ(engine->log().history().back(), std::to_string(INT_MAX) + " PlayerCash");
}

TEST_F(FightLoop, WinningAnEarlierRoundLowersTheProgressKey) {
  open(3);
  // 3 is what a win in scene 5 stores. The key follows the latest round won, not the highest.
  set_pref("UOR", 3);
  lookatMe_B::health_B = 0.0f;
  frame();
  EXPECT_EQ(pref("UOR"), 1);
  EXPECT_EQ(engine->log().history().back(), "1000 PlayerCash");  // nothing logged for UOR
}

TEST_F(FightLoop, AWinOutsideTheFightScenesWritesNoProgressKey) {
  // Only the number changes; the objects of scene 7 stay loaded.
  game::LevelManager::ActiveSceneNo = 13;
  lookatMe_B::health_B = 0.0f;
  frame();
  // The award keeps to the same pattern past the last fight scene, (13 - 2) x 1000; just the
  // progress keys stop.
  EXPECT_EQ(sm->LevelCash, 11000);
  for (const char* key : {"UOR", "USWR", "UMR"}) EXPECT_EQ(pref(key), 0) << key;
}

TEST_F(FightLoop, BothHealthsSpentInOneFrameDeclareNothing) {
  S::health_A = 0.0f;
  lookatMe_B::health_B = 0.0f;
  frame();
  EXPECT_FALSE(S::isWin);
  EXPECT_FALSE(S::isLose);
  EXPECT_FALSE(shown("WinPanel"));
  EXPECT_FALSE(shown("DefeatPanel"));
}

TEST_F(FightLoop, TheDefeatRepeatsEveryFrame) {
  S::health_A = -4.0f;
  lookatMe_B::health_B = 40.0f;
  frame();
  EXPECT_TRUE(S::isLose);
  EXPECT_EQ(S::health_A.get(), 0.0f);
  EXPECT_TRUE(shown("DefeatPanel"));
  EXPECT_TRUE(anim_A->get_bool("isDead_A"));
  // Robot B's animator is told of robot A's defeat as well, under the same parameter name.
  EXPECT_TRUE(anim_B->get_bool("isDead_A"));
  const char* hidden[] = {"PauseButton", "Proceed", "Retreat", "R_punch", "superKick",
                          "flipKick",    "Kick",    "Combo",   "JabCross"};
  for (const char* b : hidden) EXPECT_FALSE(shown(b)) << b;
  // Shown again by hand: the next frame has to hide them once more, which a defeat handled only
  // once would not do.
  for (const char* b : hidden) scene->find_any(b)->show();
  frame();
  for (const char* b : hidden) EXPECT_FALSE(shown(b)) << b;
  EXPECT_FALSE(S::isWin);
  EXPECT_EQ(pref("LevelCashPref"), 0);
}

TEST_F(FightLoop, BarsAndControllersFollowBothHealths) {
  // Two different values, so bars or controllers fed with the other robot's health would fail. The
  // parameter is called health_A on one animator and plain health on the other.
  S::health_A = 42.0f;
  lookatMe_B::health_B = 61.0f;
  frame();
  EXPECT_EQ(scene->find("A_Health_slider")->get<eng::Slider>()->value, 42.0f);
  EXPECT_EQ(scene->find("B_Health_slider")->get<eng::Slider>()->value, 61.0f);
  EXPECT_EQ(anim_A->get_float("health_A"), 42.0f);
  EXPECT_EQ(anim_B->get_float("health"), 61.0f);
}

TEST_F(FightLoop, TheCarDrivesAlongItsOwnAxis) {
  eng::GameObject* car = scene->find_any("robottocar");
  car->set_position({0.0f, 0.0f, 0.0f});
  // Turned away from z, so a car driven along the world's axis instead of its own would show no
  // movement in x.
  car->local_rotation = eng::yaw_rotation(90.0f);  // facing +x
  sm->ismove = true;
  frame(0.5f);
  // 4 units in half a second is 8 units a second; the way back is faster, 1 unit in 0.1 s.
  EXPECT_NEAR(car->position().x, 4.0f, 1e-5f);
  sm->ismove = false;
  game::Carattack::carback = true;
  frame(0.1f);
  EXPECT_NEAR(car->position().x, 3.0f, 1e-5f);
}

}  // namespace
