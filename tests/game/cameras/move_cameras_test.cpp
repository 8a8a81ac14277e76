// The special moves' camera work on the fight camera's two components: the flip kick's
// low wide look and its charge, the leg sweep's orbit, and the last kick's slowed
// waits.
#include <gtest/gtest.h>

#include "engine/services/random.h"
#include "engine/time/time.h"
#include "game/cameras/Main_L1_CircleAround.h"
#include "game/cameras/SceneOneSmoothCam.h"
#include "game/hits/lookAt.h"
#include "tests/game/hits/combat_fixture.h"

namespace {

using game::scriptManager;

// The bare ring, its camera carrying both fight cameras. Nothing here is named
// "Tracking point", so neither camera moves: what is checked is what they are told.
struct SpecialMoves : ::testing::Test {
  test::CombatScene ring;
  game::SceneOneSmoothCam& follow = ring.camera->add<game::SceneOneSmoothCam>();
  game::Main_L1_CircleAround& orbit = ring.camera->add<game::Main_L1_CircleAround>();
  eng::Camera& cam = *ring.engine->scene()->main_camera();

  SpecialMoves() {
    orbit.enabled = false;
    follow.height = 1.5f;
    follow.distance = 9.0f;
    for (const char* key : {"FlipKicks", "LegSweeps"}) ring.prefs().set_int(key, 2);
    scriptManager::isClick_enable = true;  // both robots idle: every gate is open
  }
  scriptManager& sm() { return *ring.sm; }
};

TEST_F(SpecialMoves, FlipKickLooksUpFromBelowAndComesBackOnceForTwoPresses) {
  const float y0 = ring.camera->position().y;
  sm().flipKickDown();
  eng::Random same(1);  // the press's jolt draws first
  const float r1 = same.range_float(-13.0f, 20.0f);
  EXPECT_FLOAT_EQ(follow.height, -2.64f);
  EXPECT_FLOAT_EQ(follow.distance, 7.18f);
  EXPECT_FLOAT_EQ(cam.fov, sm().FOV_Target);
  EXPECT_NEAR(ring.camera->position().y, y0 + r1 + 10.0f + 10.0f, 1e-4f) << "the jolt, then 10 up";

  sm().flipKickUp();
  ring.game_seconds(2.0);
  sm().flipKickDown();  // within 2.9 s: the camera move starts again
  sm().flipKickUp();
  ring.game_seconds(2.8);
  EXPECT_FLOAT_EQ(follow.height, -2.64f);
  EXPECT_EQ(ring.prefs().get_int("FlipKicks"), 2);
  ring.game_seconds(0.2);
  EXPECT_FLOAT_EQ(follow.height, 1.0f);
  EXPECT_FLOAT_EQ(follow.distance, 5.68f);
  EXPECT_FLOAT_EQ(cam.fov, sm().FOV_Normal);
  EXPECT_EQ(ring.prefs().get_int("FlipKicks"), 1) << "one charge for both presses";
}

TEST_F(SpecialMoves, LegSweepCirclesAtTwentyFivePlusItsDrawThenFollowsAgain) {
  sm().LegSweepDown();
  eng::Random same(1);
  EXPECT_FLOAT_EQ(orbit.Rot_Speed, same.range_float(-100.0f, 76.0f) + 25.0f);
  EXPECT_GE(orbit.Rot_Speed, -75.0f);
  EXPECT_LE(orbit.Rot_Speed, 101.0f);
  EXPECT_TRUE(orbit.enabled);
  EXPECT_FALSE(follow.enabled);
  EXPECT_FLOAT_EQ(cam.fov, sm().FOV_Target);
  ring.game_seconds(2.2);
  EXPECT_FLOAT_EQ(orbit.Rot_Speed, 25.0f);
  EXPECT_FALSE(orbit.enabled);
  EXPECT_TRUE(follow.enabled);
  EXPECT_FLOAT_EQ(cam.fov, sm().FOV_Normal);
  EXPECT_EQ(ring.prefs().get_int("LegSweeps"), 1);
  EXPECT_FLOAT_EQ(follow.height, 1.5f) << "the sweep leaves the follow camera's tuning alone";
}

TEST_F(SpecialMoves, LastKickWaitsCountSlowedGameTime) {
  sm().SuperKickDown();
  ASSERT_FLOAT_EQ(ring.engine->clock().scale(), 0.45f);
  ASSERT_TRUE(scriptManager::PlayLastKickSound);
  EXPECT_FLOAT_EQ(follow.height, -2.64f);
  EXPECT_FLOAT_EQ(follow.distance, 7.18f);

  // 1 s of game time is about 2.2 s of real time at 0.45.
  test::run_seconds(*ring.engine, 2.1);
  EXPECT_TRUE(scriptManager::PlayLastKickSound);
  test::run_seconds(*ring.engine, 0.2);
  EXPECT_FALSE(scriptManager::PlayLastKickSound);
  // Then 2.1 s more: about 4.7 s of real time.
  test::run_seconds(*ring.engine, 4.5);
  EXPECT_FLOAT_EQ(ring.engine->clock().scale(), 0.45f);
  EXPECT_FLOAT_EQ(follow.height, -2.64f);
  test::run_seconds(*ring.engine, 0.3);
  EXPECT_FLOAT_EQ(ring.engine->clock().scale(), 1.0f);
  // One frame's rise, counted in that frame's slowed time.
  EXPECT_NEAR(follow.height, -2.64f + 50.0f * 0.45f * static_cast<float>(test::kFrame), 1e-4f);
  EXPECT_FLOAT_EQ(follow.distance, 5.68f);
  EXPECT_FLOAT_EQ(cam.fov, sm().FOV_Normal);
}

}  // namespace
