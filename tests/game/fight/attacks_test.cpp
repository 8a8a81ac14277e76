// Robot A's attack buttons: the two press gates, what a refused press resets, the
// power moves and their charges, the special moves' marks, camera jolts and charges,
// and the last kick's slow motion.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/random.h"
#include "engine/time/time.h"
#include "game/fight/ring_marks.h"
#include "game/settings/settings.h"
#include "tests/game/hits/combat_fixture.h"

namespace {

using game::lookAt;
using game::scriptManager;
using Handler = void (scriptManager::*)();

// These eight are raised together by hand in the tests of refused presses and of releases. "kick"
// is left out because it is cleared with reset_trigger, so tests check it on its own.
const std::vector<std::string> kRobotABools = {"punchR",     "ComboPunch", "Kick1",      "Kick2",
                                               "JabCross",   "FlipKick_A", "LegSweep_A", "SurpriseUpperCut_A"};

// Marks and camera offsets are sums of floats, so each axis is compared within 1e-4 instead of
// exactly.
void expect_near(const glm::vec3& got, const glm::vec3& want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// Each test gets its own ring. The gate flags and sound requests are static members, so they are
// shared by every scene alive, and a test must set the flags it depends on before it presses.
struct AttacksTest : ::testing::Test {
  test::CombatScene ring;
  scriptManager& sm() { return *ring.sm; }
  bool param(const char* name) { return ring.anim_a->get_bool(name); }
  int stored(const char* key) { return ring.prefs().get_int(key); }
  // Acts on the fixture's own ring; tests that build a fresh scene for each case call the static
  // form with that scene, since the counts live in each engine's prefs.
  void set_charges(int n) { set_charges(ring, n); }
  static void set_charges(test::CombatScene& scene, int n) {
    for (const char* key : {"FlipKicks", "LegSweeps", "SuperPunches", "SuperKicks"}) scene.prefs().set_int(key, n);
  }
  // The fight loop is off, so the gate flags stay as a case sets them.
  void gates(bool idle, bool proceed = false, bool retreat = false) {
    // Being statics, these reach a case's fresh scene as well as the fixture's ring. gates(true)
    // means both robots idle with no step held, and gates(false) closes both kinds of gate.
    scriptManager::isClick_enable = idle;
    lookAt::proceed = proceed;
    lookAt::retreat = retreat;
  }
};

// ---- Gates ----

struct GateCase {
  // The handler's name as text: press_taken looks it up, and a refusal's log line must carry it,
  // so it has to match the handler beside it.
  const char* press;
  Handler handler;
  const char* param;  // what an accepted press sets on robot A
  bool step_opens;    // a held step button opens the gate (attack gate) or not (idle gate)
};

// Each row runs against four gate states, which makes 28 presses. The first four moves can also
// start out of a held step; the last three need both robots idle.
const GateCase kGateCases[] = {
    {"OnRightPunch", &scriptManager::OnRightPunch, "punchR", true},
    {"KickDown", &scriptManager::KickDown, "Kick1", true},
    {"JabCrossDown", &scriptManager::JabCrossDown, "JabCross", true},
    {"LegSweepDown", &scriptManager::LegSweepDown, "LegSweep_A", true},
    {"flipKickDown", &scriptManager::flipKickDown, "FlipKick_A", false},
    {"SuperKickDown", &scriptManager::SuperKickDown, "kick", false},
    {"OnSuperCutPunch_ADown", &scriptManager::OnSuperCutPunch_ADown, "SurpriseUpperCut_A", false},
};

TEST_F(AttacksTest, EachPressActsOnlyThroughItsGate) {
  struct Gate {
    const char* name;
    bool idle, proceed, retreat;
  };
  // Forward and backward are separate rows because either one alone must open an attack gate.
  const Gate kGates[] = {{"closed", false, false, false},
                         {"both idle", true, false, false},
                         {"forward held", false, true, false},
                         {"backward held", false, false, true}};
  for (const GateCase& c : kGateCases) {
    for (const Gate& g : kGates) {
      // A fresh scene for each pair keeps a bool or an in-progress flag raised by one press from
      // deciding the next. The gates are set after it is built, so the case's values are the last
      // ones written.
      test::CombatScene fresh;
      gates(g.idle, g.proceed, g.retreat);
      // With forward held, KickDown gives false || (true && true), so it is open, while
      // flipKickDown gives false || (true && false), so it is refused.
      const bool open = g.idle || ((g.proceed || g.retreat) && c.step_opens);
      // What the screen shows before the press is what the press meets.
      EXPECT_EQ(scriptManager::press_taken(c.press), open) << c.press << " with the gate " << g.name;
      // Throws away the lines written while the scene was built, so the second drain returns just
      // what the handler logged.
      fresh.engine->log().drain();
      (fresh.sm->*c.handler)();
      EXPECT_EQ(fresh.anim_a->get_bool(c.param), open) << c.press << " with the gate " << g.name;
      // A refused press says why in one line; a taken one says nothing of the kind.
      std::vector<std::string> refusals;
      for (const std::string& line : fresh.engine->log().drain())
        if (line.find(" refused: ") != std::string::npos) refusals.push_back(line);
      if (open) {
        // The message is built only if the check fails, and then there is at least one refusal, so
        // refusals[0] exists.
        EXPECT_TRUE(refusals.empty()) << c.press << " with the gate " << g.name << ": " << refusals[0];
      } else {
        // This has to be an ASSERT: it leaves the test when the count is wrong, and the next check
        // indexes refusals[0].
        ASSERT_EQ(refusals.size(), 1u) << c.press << " with the gate " << g.name;
        // rfind with start 0 can match at the very beginning and nowhere else, so this is a prefix
        // test; the line may go on after "idle".
        EXPECT_EQ(refusals[0].rfind(std::string("scriptManager: ") + c.press + " refused: both robots must stand idle", 0),
                  0u)
            << refusals[0];
      }
    }
  }
}

TEST_F(AttacksTest, PressesWithoutAGateAreAlwaysTaken) {
  // Everything is closed, so a name answered true here does not depend on a gate. The unknown name
  // at the end of the list fixes the fallback: what press_taken does not know counts as taken.
  gates(false);
  for (const char* op : {"PowerButtonDown", "PowerButtonUp", "OnRightPunchUp", "KickUp", "Pause", "RingTheBell",
                         "Robottocarattack", "OnProceedPressed", "no such operation"})
    EXPECT_TRUE(scriptManager::press_taken(op)) << op;
}

// ---- Refused presses ----

TEST_F(AttacksTest, RefusedPressResetsOnlyWhatItNames) {
  struct Case {
    const char* press;
    Handler handler;
    std::vector<std::string> lowered;  // of robot A's bools, all raised before the press
  };
  // A refused punch or kick lowers both its plain and its power bool; the other five presses must
  // leave all eight as they were.
  const Case kCases[] = {
      {"OnRightPunch", &scriptManager::OnRightPunch, {"punchR", "ComboPunch"}},
      {"KickDown", &scriptManager::KickDown, {"Kick1", "Kick2"}},
      {"JabCrossDown", &scriptManager::JabCrossDown, {}},
      {"LegSweepDown", &scriptManager::LegSweepDown, {}},
      {"flipKickDown", &scriptManager::flipKickDown, {}},
      {"SuperKickDown", &scriptManager::SuperKickDown, {}},
      {"OnSuperCutPunch_ADown", &scriptManager::OnSuperCutPunch_ADown, {}},
  };
  for (const Case& c : kCases) {
    test::CombatScene fresh;
    // Three of each kind, so the power punch and power kick counts must still add up to 6 after
    // the press.
    set_charges(fresh, 3);
    gates(false);
    // POWER is on and charges are in stock, so a punch or kick that slipped through the gate would
    // show up as a spent charge.
    scriptManager::isPowerCombo = true;
    for (const auto& b : kRobotABools) fresh.anim_a->set_bool(b, true);
    // Accepted special moves snap the robots to marks and jolt the camera; these copies show that
    // a refused one moves nothing.
    const glm::vec3 a = fresh.robo_a->position(), b = fresh.robo_b->position(), cam = fresh.camera->position();
    // The count is compared with its value before the press, so sequences already in the scene do
    // not matter and just a newly started one fails.
    const std::size_t sequences = fresh.engine->scene()->sequences().count();
    (fresh.sm->*c.handler)();
    for (const auto& name : kRobotABools) {
      // For OnRightPunch, "punchR" is in the list and must now be false, while "Kick1" is not and
      // must still be true.
      const bool lowered = std::find(c.lowered.begin(), c.lowered.end(), name) != c.lowered.end();
      EXPECT_EQ(fresh.anim_a->get_bool(name), !lowered) << c.press << " left " << name;
    }
    // This one was not raised before the press, so true here could come only from the handler.
    EXPECT_FALSE(fresh.anim_a->get_bool("kick")) << c.press;
    // The requests are read through the engine's name table, which answers in text, hence the
    // comparison with "false".
    for (const char* req : {"scriptManager.PlayPunchSound", "scriptManager.PlaySuperPunchSound",
                            "scriptManager.PlayKickSound", "scriptManager.PlaySuperKickSound",
                            "scriptManager.PlayJabCrossSound", "scriptManager.PlayFlipKickSound",
                            "scriptManager.PlayLegSweepKickSound", "scriptManager.PlayLastKickSound"})
      EXPECT_EQ(eng::names().get(*fresh.engine, req).text, "false") << c.press << " raised " << req;
    // An in-progress flag left up by a refused press would block later ones: JPIP, for one, makes
    // the next jab cross refuse even with the gate open.
    EXPECT_FALSE(fresh.sm->JPIP || fresh.sm->FKIP || fresh.sm->LSIP || fresh.sm->SKIP) << c.press;
    EXPECT_EQ(fresh.engine->scene()->sequences().count(), sequences) << c.press;
    EXPECT_FLOAT_EQ(fresh.engine->clock().scale(), 1.0f) << c.press;
    expect_near(fresh.robo_a->position(), a);
    expect_near(fresh.robo_b->position(), b);
    expect_near(fresh.camera->position(), cam);
    EXPECT_FALSE(fresh.fire->is_playing() || fresh.fire2->is_playing() || fresh.fire_fk->is_playing()) << c.press;
    EXPECT_EQ(fresh.prefs().get_int("SuperPunches") + fresh.prefs().get_int("SuperKicks"), 6) << c.press;
  }
}

TEST_F(AttacksTest, RefusedLastKickStillHidesItsButton) {
  // Hiding the button does not depend on the gate, but SKIP does, so the refused press takes the
  // button away without counting as the fight's last kick.
  gates(false);
  sm().SuperKickDown();
  EXPECT_FALSE(ring.super_kick->object().shown());
  EXPECT_FALSE(sm().SKIP);
}

TEST_F(AttacksTest, ReleasesActEvenAfterARefusedPress) {
  gates(false);
  // With the gates closed no press could raise these, so they are set by hand. The six releases
  // below must clear all eight between them.
  for (const auto& b : kRobotABools) ring.anim_a->set_bool(b, true);
  scriptManager::PlayPunchSound = true;
  scriptManager::PlayJabCrossSound = true;
  // SKIP is not raised here, because the last kick has no release among the handlers below.
  sm().JPIP = sm().FKIP = sm().LSIP = true;
  for (Handler up : {&scriptManager::OnRightPunchUp, &scriptManager::KickUp, &scriptManager::JabCrossUp,
                     &scriptManager::flipKickUp, &scriptManager::LegSweepUp, &scriptManager::OnSuperCutPunch_AUp})
    (sm().*up)();
  for (const auto& b : kRobotABools) EXPECT_FALSE(param(b.c_str())) << b;
  EXPECT_FALSE(scriptManager::PlayPunchSound || scriptManager::PlayJabCrossSound);
  EXPECT_FALSE(sm().JPIP || sm().FKIP || sm().LSIP);
}

// ---- Punch and kick, plain and power ----

TEST_F(AttacksTest, PlainPunchAndKick) {
  gates(true);
  sm().OnRightPunch();
  EXPECT_TRUE(param("punchR"));
  EXPECT_FALSE(param("ComboPunch"));
  EXPECT_TRUE(scriptManager::PlayPunchSound);
  // The kick is pressed while the punch is still held. The gate stays open because nothing here
  // recomputes isClick_enable, so both moves are up at once and each release has to clear its own.
  sm().KickDown();
  EXPECT_TRUE(param("Kick1"));
  EXPECT_TRUE(scriptManager::PlayKickSound);
  sm().OnRightPunchUp();
  sm().KickUp();
  EXPECT_FALSE(param("punchR") || param("Kick1") || scriptManager::PlayPunchSound || scriptManager::PlayKickSound);
}

TEST_F(AttacksTest, PowerPunchSpendsACharge) {
  // Two charges, so the count after one power punch is 1 and cannot be confused with an empty
  // stock.
  set_charges(2);
  gates(true);
  sm().PowerButtonDown();
  EXPECT_TRUE(scriptManager::isPowerCombo);
  sm().OnRightPunch();
  EXPECT_TRUE(param("ComboPunch"));
  // The power move replaces the plain one: neither the plain bool nor the plain sound may go up
  // beside it.
  EXPECT_FALSE(param("punchR"));
  EXPECT_TRUE(ring.fire->is_playing());
  EXPECT_TRUE(scriptManager::PlaySuperPunchSound);
  EXPECT_FALSE(scriptManager::PlayPunchSound);
  EXPECT_EQ(stored("SuperPunches"), 1);
  sm().PowerButtonUp();
  EXPECT_FALSE(scriptManager::isPowerCombo);
}

// As the player's toggle, a tap latches POWER and the next punch or kick made uses it
// up; a refused press leaves it latched, and a second tap lets it go. Held is the default.
TEST_F(AttacksTest, PowerAsAToggleLatchesUntilTheNextPunchOrKick) {
  set_charges(5);
  gates(true);
  sm().PowerButtonDown();
  sm().PowerButtonUp();
  EXPECT_FALSE(scriptManager::isPowerCombo) << "held by default: letting go ends it";

  // Switched on halfway through, so the taps above run under the default hold and the steps below
  // under the toggle.
  game::settings::set_power_toggle(*ring.engine, true);
  struct Step {
    const char* what;
    std::function<void()> act;
    bool latched;
  };
  // The steps form one sequence, each starting from the latch the last one left. The refused punch
  // closes the gate for itself and opens it again. The final punch comes with the latch already
  // used up, so it must be plain and spend nothing: SuperPunches goes from 5 to 4, not 3.
  const Step kSteps[] = {
      {"tap", [&] { sm().PowerButtonDown(), sm().PowerButtonUp(); }, true},
      {"refused punch", [&] { gates(false), sm().OnRightPunch(), sm().OnRightPunchUp(), gates(true); }, true},
      {"punch", [&] { sm().OnRightPunch(), sm().OnRightPunchUp(); }, false},
      {"tap", [&] { sm().PowerButtonDown(), sm().PowerButtonUp(); }, true},
      {"tap again", [&] { sm().PowerButtonDown(), sm().PowerButtonUp(); }, false},
      {"tap", [&] { sm().PowerButtonDown(), sm().PowerButtonUp(); }, true},
      {"kick", [&] { sm().KickDown(), sm().KickUp(); }, false},
      {"plain punch", [&] { sm().OnRightPunch(), sm().OnRightPunchUp(); }, false},
  };
  for (const Step& step : kSteps) {
    step.act();
    EXPECT_EQ(static_cast<bool>(scriptManager::isPowerCombo), step.latched) << step.what;
  }
  // The latched punch and kick were power moves: one charge each.
  EXPECT_EQ(stored("SuperPunches"), 4);
  EXPECT_EQ(stored("SuperKicks"), 4);
}

TEST_F(AttacksTest, PowerMovesFallBackToPlainAtZeroCharges) {
  // POWER is pressed with nothing in stock: the moves must still happen in their plain form, and
  // the counts must stay at 0 instead of dropping to -1.
  set_charges(0);
  gates(true);
  sm().PowerButtonDown();
  sm().OnRightPunch();
  EXPECT_TRUE(param("punchR"));
  EXPECT_FALSE(param("ComboPunch"));
  EXPECT_TRUE(scriptManager::PlayPunchSound);
  EXPECT_FALSE(scriptManager::PlaySuperPunchSound);
  sm().KickDown();
  // Two frames pass first, so a power kick that began a frame late would be caught as well.
  ring.frames(2);
  EXPECT_TRUE(param("Kick1"));
  EXPECT_FALSE(param("Kick2"));
  EXPECT_TRUE(scriptManager::PlayKickSound);
  EXPECT_FALSE(scriptManager::PlaySuperKickSound);
  EXPECT_EQ(stored("SuperPunches"), 0);
  EXPECT_EQ(stored("SuperKicks"), 0);
  EXPECT_FALSE(ring.fire->is_playing() || ring.fire2->is_playing());
}

TEST_F(AttacksTest, PowerKickHoldsUntilReleased) {
  set_charges(1);
  gates(true);
  sm().PowerButtonDown();
  sm().KickDown();
  EXPECT_TRUE(param("Kick2"));
  EXPECT_FALSE(param("Kick1"));
  EXPECT_TRUE(scriptManager::PlaySuperKickSound);
  EXPECT_TRUE(ring.fire2->is_playing());
  EXPECT_EQ(stored("SuperKicks"), 0);
  // Kick2 must not run out on a timer: after 1.5 s of game time it is still up, and KickUp is what
  // lowers it.
  ring.game_seconds(1.5);
  EXPECT_TRUE(param("Kick2"));
  sm().KickUp();
  EXPECT_FALSE(param("Kick2"));
  EXPECT_FALSE(scriptManager::PlaySuperKickSound);
}

TEST_F(AttacksTest, TwoPowerKicksWithinASecondSpendTwoCharges) {
  // There is no release between the two kicks, which come 0.5 s apart. Each must take its own
  // charge, so 5 becomes 3.
  set_charges(5);
  gates(false, true);  // the forward step holds the gate open mid-animation
  sm().PowerButtonDown();
  sm().KickDown();
  ring.game_seconds(0.5);
  sm().KickDown();
  EXPECT_EQ(stored("SuperKicks"), 3);
}

TEST_F(AttacksTest, PowerKickDoesNothingDuringTheLastKick) {
  set_charges(2);
  gates(true);
  // Raised by hand to stand for a last kick under way. The gate is open and charges are there, so
  // this flag alone must stop both the power kick and its plain fallback.
  scriptManager::isSuperKick = true;
  sm().PowerButtonDown();
  sm().KickDown();
  ring.frames(2);
  EXPECT_FALSE(param("Kick1") || param("Kick2"));
  EXPECT_FALSE(scriptManager::PlayKickSound || scriptManager::PlaySuperKickSound);
  EXPECT_EQ(stored("SuperKicks"), 2);
}

// ---- Jab cross ----

TEST_F(AttacksTest, JabCrossIsRefusedWhileInProgress) {
  gates(true);
  sm().JabCrossDown();
  EXPECT_TRUE(sm().JPIP);
  EXPECT_TRUE(scriptManager::PlayJabCrossSound);
  // Lowered by hand while JPIP is still up, so a second press that got through would show by
  // raising it again. The gate is open, which leaves JPIP as the reason for the refusal.
  ring.anim_a->set_bool("JabCross", false);
  sm().JabCrossDown();
  EXPECT_FALSE(param("JabCross"));  // second press refused
  sm().JabCrossUp();
  EXPECT_FALSE(sm().JPIP || scriptManager::PlayJabCrossSound);
  sm().JabCrossDown();
  EXPECT_TRUE(param("JabCross"));
}

// ---- Flip kick and leg sweep ----

TEST_F(AttacksTest, FlipKickSnapsTheRobotsAndJoltsTheCamera) {
  gates(true);
  // The jolt is an offset from wherever the camera stood, so its position is taken before the
  // press.
  const glm::vec3 cam = ring.camera->position();
  sm().flipKickDown();
  expect_near(ring.robo_a->position(), game::kFlipKickMarkA);
  expect_near(ring.robo_b->position(), game::kMarkB);
  EXPECT_TRUE(param("FlipKick_A"));
  EXPECT_TRUE(scriptManager::PlayFlipKickSound);
  EXPECT_TRUE(ring.fire_fk->is_playing());
  EXPECT_TRUE(sm().FKIP);
  // The same seed draws the same jolt: r1 first, then r2; camera_pos adds its lift.
  eng::Random same(1);
  // The two draws must stay in this order, since each takes the next number of the seeded sequence
  // and swapping them would predict another jolt.
  const float r1 = same.range_float(-13.0f, 20.0f);
  const float r2 = same.range_float(-20.0f, 10.0f);
  // With r1 in -13 to 20 and r2 in -20 to 10, the camera rises by 7 to 40 and moves 0 to 30 along
  // z; x does not change.
  expect_near(ring.camera->position(), cam + glm::vec3(0.0f, r1 + 10.0f + 10.0f, r2 + 20.0f));
  EXPECT_FLOAT_EQ(ring.engine->scene()->main_camera()->fov, sm().FOV_Target);
}

TEST_F(AttacksTest, LegSweepSnapsTheRobots) {
  // Just the backward step is held, so this also shows the sweep starting without both robots
  // idle.
  gates(false, false, true);
  sm().LegSweepDown();
  expect_near(ring.robo_a->position(), game::kLegSweepMarkA);
  expect_near(ring.robo_b->position(), game::kMarkB);
  EXPECT_TRUE(param("LegSweep_A"));
  EXPECT_TRUE(scriptManager::PlayLegSweepKickSound);
  EXPECT_TRUE(ring.fire_fk->is_playing());
  sm().LegSweepDown();  // in progress: refused
  sm().LegSweepUp();
  EXPECT_FALSE(param("LegSweep_A") || scriptManager::PlayLegSweepKickSound || sm().LSIP);
}

struct ChargeCase {
  const char* move;
  Handler down, up;
  const char* key;
  double camera_time;  // the charge goes when the camera comes back
};

TEST_F(AttacksTest, SpecialMoveChargeGoesWhenTheCameraComesBackOncePerRestart) {
  const ChargeCase kCases[] = {
      {"flip kick", &scriptManager::flipKickDown, &scriptManager::flipKickUp, "FlipKicks", 2.9},
      {"leg sweep", &scriptManager::LegSweepDown, &scriptManager::LegSweepUp, "LegSweeps", 2.1},
  };
  for (const ChargeCase& c : kCases) {
    test::CombatScene fresh;
    set_charges(fresh, 4);
    gates(true);
    eng::Camera& cam = *fresh.engine->scene()->main_camera();
    (fresh.sm->*c.down)();
    (fresh.sm->*c.up)();
    // The release above lets the move be pressed again. For the flip kick the second press comes
    // at 2.4 s, before the camera is due back at 2.9 s, so nothing is spent yet.
    fresh.game_seconds(c.camera_time - 0.5);
    EXPECT_EQ(fresh.prefs().get_int(c.key), 4) << c.move << ": spent at the press";
    (fresh.sm->*c.down)();  // again before the camera is back: the camera move restarts
    // For the flip kick this is 2.8 s after the second press but 5.2 s after the first. A timer
    // still running from the first press would have spent a charge by now.
    fresh.game_seconds(c.camera_time - 0.1);
    EXPECT_EQ(fresh.prefs().get_int(c.key), 4) << c.move;
    EXPECT_FLOAT_EQ(cam.fov, fresh.sm->FOV_Target) << c.move;
    fresh.game_seconds(0.2);
    EXPECT_EQ(fresh.prefs().get_int(c.key), 3) << c.move << ": one charge for both presses";
    EXPECT_FLOAT_EQ(cam.fov, fresh.sm->FOV_Normal) << c.move;
    // One more full camera time, in which a leftover second charge would be taken.
    fresh.game_seconds(c.camera_time);
    EXPECT_EQ(fresh.prefs().get_int(c.key), 3) << c.move;
  }
}

// ---- Last kick ----

TEST_F(AttacksTest, LastKickOncePerFightInSlowMotion) {
  gates(true);
  // A static could still be up from elsewhere; lowering it makes the check after the press prove
  // that the press raised it.
  scriptManager::PlayLastKickSound = false;
  const glm::vec3 cam = ring.camera->position();
  sm().SuperKickDown();
  EXPECT_FALSE(ring.super_kick->object().shown());
  EXPECT_TRUE(scriptManager::PlayLastKickSound);
  EXPECT_TRUE(sm().SKIP);
  EXPECT_FLOAT_EQ(ring.engine->clock().scale(), 0.45f);
  EXPECT_TRUE(param("kick"));
  expect_near(ring.robo_a->position(), game::kLastKickMarkA);
  expect_near(ring.robo_b->position(), game::kMarkB);
  eng::Random same(1);
  const float r1 = same.range_float(-13.0f, 20.0f);
  // The z draw ends at 0 here, not at 10 as in the flip kick, and the fixed part is 10, so the
  // camera moves between -10 and 10 along z.
  const float r2 = same.range_float(-20.0f, 0.0f);
  expect_near(ring.camera->position(), cam + glm::vec3(0.0f, r1 + 10.0f + 10.0f, r2 + 10.0f));

  // These are game seconds: at scale 0.45, one of them lasts about 2.2 real seconds.
  ring.game_seconds(0.9);
  EXPECT_TRUE(scriptManager::PlayLastKickSound);
  ring.game_seconds(0.2);
  EXPECT_FALSE(scriptManager::PlayLastKickSound);  // 1 s of game time after the press
  EXPECT_FLOAT_EQ(ring.engine->clock().scale(), 0.45f);
  // This makes 3.2 s of game time since the press. Slow motion was still on at 1.1 s, after the
  // sound request had ended, so the two run on separate times.
  ring.game_seconds(2.1);
  EXPECT_FLOAT_EQ(ring.engine->clock().scale(), 1.0f);
  EXPECT_FLOAT_EQ(ring.engine->scene()->main_camera()->fov, sm().FOV_Normal);

  // A second press in the same fight only hides the button again.
  ring.super_kick->object().show();
  // The first press raised this trigger; clearing it means a true below could come only from the
  // second press.
  ring.anim_a->reset_trigger("kick");
  const glm::vec3 cam2 = ring.camera->position();
  sm().SuperKickDown();
  EXPECT_FALSE(ring.super_kick->object().shown());
  EXPECT_FALSE(param("kick"));
  EXPECT_FALSE(scriptManager::PlayLastKickSound);
  EXPECT_FLOAT_EQ(ring.engine->clock().scale(), 1.0f);
  expect_near(ring.camera->position(), cam2);
}

TEST_F(AttacksTest, SurpriseUppercutNeedsBothRobotsIdle) {
  // A held forward step opens the attack gate but not this one, so the press must do nothing until
  // both robots are idle.
  gates(false, true);
  sm().OnSuperCutPunch_ADown();
  EXPECT_FALSE(param("SurpriseUpperCut_A"));
  gates(true);
  sm().OnSuperCutPunch_ADown();
  EXPECT_TRUE(param("SurpriseUpperCut_A"));
  sm().OnSuperCutPunch_AUp();
  EXPECT_FALSE(param("SurpriseUpperCut_A"));
}

}  // namespace
