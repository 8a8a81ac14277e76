// Robot B's attack routines: what each holds, for how long, the kick's quicker
// variant from scene 10 on, restarts by name, and pauses.
#include <gtest/gtest.h>

#include <string>

#include "engine/time/time.h"
#include "tests/game/hits/combat_fixture.h"

namespace {

using game::scriptManager;

// The routine and the parameter it raises are separate names because they differ for some attacks:
// Kick_BB raises Kick_B and R_Punchh_B raises R_Punch_B. Starting goes by the first, reading the
// animator by the second.
struct AttackCase {
  const char* routine;
  const char* param;
  const char* sound;  // the static's console name
  int scene;
  double hold;
};

// Scenes 9 and 10 sit on either side of the kick's change from 1.3 to 0.6; scene 12 shows that the
// shorter hold lasts.
const AttackCase kAttacks[] = {
    {"LegSweep_B", "LegSweep_B", "scriptManager.PlayLegSweepSound_B", 5, 1.0},
    {"Kick_BB", "Kick_B", "scriptManager.PlayFaceKickSound_B", 9, 1.3},
    {"Kick_BB", "Kick_B", "scriptManager.PlayFaceKickSound_B", 10, 0.6},
    {"Kick_BB", "Kick_B", "scriptManager.PlayFaceKickSound_B", 12, 0.6},
    {"R_Punchh_B", "R_Punch_B", "scriptManager.PlayPunchSound_B", 3, 1.3},
    {"superInvertedKick_B", "superInvertedKick_B", "scriptManager.PlayInvertedKickSound_B", 11, 0.8},
};

bool sound(const test::CombatScene& ring, const char* name) { return eng::names().get(*ring.engine, name).text == "true"; }

void start(test::CombatScene& ring, const char* routine) {
  game::scriptManager_test_access::start_attack_B(*ring.sm, routine);
}

// Game seconds until `param` of robot B falls, frame by frame.
double held_for(test::CombatScene& ring, const char* param) {
  const double began = ring.engine->clock().game_clock();
  // The frame cap ends the loop if the parameter never falls. Time is counted in whole frames, so
  // callers allow one frame of error. A parameter that is already down gives 0.
  for (int i = 0; i < 100000 && ring.anim_b->get_bool(param); ++i) ring.engine->frame(test::kFrame);
  return ring.engine->clock().game_clock() - began;
}

TEST(OpponentAttacks, EachHoldsItsParameterAndSoundForItsTime) {
  for (const AttackCase& c : kAttacks) {
    test::CombatScene ring(c.scene);
    start(ring, c.routine);
    EXPECT_TRUE(ring.anim_b->get_bool(c.param)) << c.routine << ": set at once";
    EXPECT_TRUE(sound(ring, c.sound)) << c.routine;
    EXPECT_NEAR(held_for(ring, c.param), c.hold, test::kFrame + 1e-6) << c.routine << " in scene " << c.scene;
    EXPECT_FALSE(sound(ring, c.sound)) << c.routine << ": lowered with the parameter";
    // The parameter falls first; the routine itself gets two more frames to be gone from the
    // running sequences.
    ring.frames(2);
    EXPECT_FALSE(ring.sm->sequence_running(c.routine)) << c.routine;
  }
}

TEST(OpponentAttacks, KickLogsItsHoldTime) {
  {
    test::CombatScene ring(9);
    start(ring, "Kick_BB");
    // No frame has run since the start, so the line must be logged by the start itself.
    EXPECT_TRUE(ring.log().contains(" waittt is 1.3"));
  }
  test::CombatScene ring(10);
  start(ring, "Kick_BB");
  EXPECT_TRUE(ring.log().contains(" waittt is 0.6"));
}

TEST(OpponentAttacks, RestartByNameHoldsAFullTimeFromTheRestart) {
  test::CombatScene ring;
  start(ring, "R_Punchh_B");
  ring.game_seconds(1.0);
  start(ring, "R_Punchh_B");
  // The second start comes at 1.0 and holds 1.3, so the fall is due at 2.3. Had the first run
  // survived, it would have lowered the parameter at 1.3.
  EXPECT_NEAR(1.0 + held_for(ring, "R_Punch_B"), 2.3, test::kFrame + 1e-6);
}

TEST(OpponentAttacks, DifferentRoutinesRunSideBySide) {
  test::CombatScene ring;
  start(ring, "LegSweep_B");
  start(ring, "Kick_BB");
  EXPECT_NEAR(held_for(ring, "LegSweep_B"), 1.0, test::kFrame + 1e-6);
  // This needs a default scene with the long kick: at 1.0 the 1.3 hold is still on, while a 0.6
  // hold would be over.
  EXPECT_TRUE(ring.anim_b->get_bool("Kick_B"));
  EXPECT_FALSE(scriptManager::PlayLegSweepSound_B);
  EXPECT_TRUE(scriptManager::PlayFaceKickSound_B);
}

TEST(OpponentAttacks, PauseHoldsTheAttack) {
  test::CombatScene ring;
  start(ring, "superInvertedKick_B");
  ring.engine->clock().set_scale(0.0f, "test");
  ring.frames(600);
  EXPECT_TRUE(ring.anim_b->get_bool("superInvertedKick_B"));
  EXPECT_TRUE(scriptManager::PlayInvertedKickSound_B);
  ring.engine->clock().set_scale(1.0f, "test");
  // No frame ran between the start and the pause, so the whole 0.8 must still be left.
  EXPECT_NEAR(held_for(ring, "superInvertedKick_B"), 0.8, test::kFrame + 1e-6);
}

TEST(OpponentAttacks, SlowMotionStretchesTheHoldInRealTime) {
  test::CombatScene ring;
  ring.engine->clock().set_scale(0.5f, "test");
  start(ring, "LegSweep_B");
  int frames = 0;
  // Frames are counted here because held_for reads the game clock, which slows with the scale and
  // would still give 1.0. At half speed that takes 2.0 real seconds.
  while (ring.anim_b->get_bool("LegSweep_B") && frames < 1000) {
    ring.engine->frame(test::kFrame);
    ++frames;
  }
  EXPECT_NEAR(frames * test::kFrame, 2.0, 2 * test::kFrame);
}

TEST(OpponentAttacks, UnknownNameOnlyLogs) {
  test::CombatScene ring;
  const std::size_t before = ring.engine->scene()->sequences().count();
  start(ring, "Headbutt_B");
  EXPECT_TRUE(ring.log().contains("scriptManager: robot B has no attack Headbutt_B"));
  EXPECT_EQ(ring.engine->scene()->sequences().count(), before);
}

}  // namespace
