// The small companions: the gate watcher, the spinning ring, the showcase orbit and
// the keyboard arc rig.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/time.h"
#include "game/cameras/RayCastOnDoor.h"
#include "game/cameras/arc.h"
#include "game/cameras/cammm.h"
#include "game/cameras/cube_jumpscript.h"
#include "game/cameras/lookatGateScript.h"
#include "game/cameras/movingCamInCircle.h"
#include "game/cameras/rotateOuterCircle.h"
#include "tests/support/fixture.h"

namespace {

// Each test builds a scene of a few objects in code, runs frames by hand and reads the objects'
// positions and turns. The scripts are steered through what they watch in the game: a static flag,
// the clock's scale or the held keys. Since the inputs are set between frames, a check made before
// the change shows that the script rests until then.
TEST(Companions, TheGateWatcherTurnsOnlyOnceTheyAreIn) {
  auto engine = test::engine_with_scene([](eng::Scene& s) {
    auto& point = s.create("LookatPt");
    // Level with the watcher and along x: yaw 0 looks along z, so facing this point takes a yaw of
    // 90.
    point.local_position = {10.0f, 0.0f, 0.0f};
    s.create("Spot").add<game::lookatGateScript>().LookatPt = &point;
  });
  eng::GameObject& spot = *engine->scene()->find("Spot");
  engine->frame(test::kFrame);
  EXPECT_NEAR(spot.yaw(), 0.0f, 1e-4f);
  game::RayCastOnDoor::AretheyIn = true;
  // One frame is enough for the whole turn; it is not eased in.
  engine->frame(test::kFrame);
  EXPECT_NEAR(spot.yaw(), 90.0f, 1e-4f);
}

TEST(Companions, TheOuterCircleTurnsFiveDegreesAStepAndRestsWhilePaused) {
  auto engine = test::engine_with_scene([](eng::Scene& s) { s.create("Circle").add<game::rotateOuterCircle>(); });
  eng::GameObject& circle = *engine->scene()->find("Circle");
  engine->frame(0.1);  // five physics steps
  const glm::vec3 right = circle.right();
  // The ring turns about z, so its angle is that of its right vector in the xy plane: five steps
  // of 5 degrees give 25.
  EXPECT_NEAR(std::atan2(right.y, right.x), glm::radians(25.0f), 1e-4f);
  engine->clock().set_scale(0.0f, "test");
  engine->frame(0.1);
  EXPECT_EQ(circle.right(), right);
}

TEST(Companions, TheShowcaseCameraCirclesAtTenDegreesASecondFacingItsPivot) {
  auto engine = test::engine_with_scene([](eng::Scene& s) {
    auto& pivot = s.create("Pivot");
    auto& cam = s.create("Cam");
    // Eight units behind the pivot, which is at 180 degrees (or -180) when measured from z towards
    // x.
    cam.local_position = {0.0f, 2.0f, -8.0f};
    cam.add<game::movingCamInCircle>().pivot = &pivot;
    s.create("Reset").add<game::cammm>();
  });
  // At this scale three seconds would turn the camera by 60 degrees, so the scale has to be back
  // at 1 for the 30 expected below.
  engine->clock().set_scale(2.0f, "test");  // left from an earlier scene
  test::run_seconds(*engine, 3.0);
  EXPECT_EQ(engine->clock().scale(), 1.0f);
  const glm::vec3 p = engine->scene()->find("Cam")->position();
  // Ten degrees a second for 3 s leads from -180 to -150, where x and z are both negative. Looking
  // back at the pivot from there is a yaw of 30.
  EXPECT_NEAR(glm::degrees(std::atan2(p.x, p.z)), -180.0f + 30.0f, 0.5f);
  // The remainder brings the difference into -180 to 180, so a yaw of 390 counts as 30.
  EXPECT_NEAR(std::remainder(engine->scene()->find("Cam")->yaw() - 30.0f, 360.0f), 0.0f, 0.5f);
}

TEST(Companions, TheArcRigFollowsTheHeldKeys) {
  auto engine = test::engine_with_scene([](eng::Scene& s) {
    auto& mid = s.create("Mid");
    mid.local_position = {0.0f, 6.0f, 0.0f};
    auto& end = s.create("End");
    end.local_position = {6.0f, 0.0f, 0.0f};
    auto& cube = s.create("Cube");
    cube.local_position = {0.0f, 0.0f, -6.0f};
    auto& rig = cube.add<game::cube_jumpscript>();
    rig.midObj = &mid;
    rig.finalObj = &end;
  });
  eng::GameObject& cube = *engine->scene()->find("Cube");
  engine->frame(test::kFrame);
  EXPECT_EQ(cube.position(), glm::vec3(0.0f, 0.0f, -6.0f)) << "no key, no move";
  engine->input().set_key("space", true);
  engine->frame(test::kFrame);
  // The rig covers twice the frame's length as its share of the arc; a frame of a sixtieth of a
  // second would give 1/30.
  const float share = 2.0f * static_cast<float>(test::kFrame);
  const glm::vec3 once = game::arc_about_origin({0.0f, 0.0f, -6.0f}, {0.0f, 6.0f, 0.0f}, share);
  EXPECT_NEAR(glm::distance(cube.position(), once), 0.0f, 1e-5f);
  // Released first, so that a single key is held and the pull is towards one end.
  engine->input().set_key("space", false);
  engine->input().set_key("a", true);
  engine->frame(test::kFrame);
  // The second arc starts from where the first frame left the cube, not from its first place.
  EXPECT_NEAR(glm::distance(cube.position(), game::arc_about_origin(once, {6.0f, 0.0f, 0.0f}, share)), 0.0f, 1e-5f);
}

}  // namespace
