// The orbit cameras: both ways round, and the entrance orbit's wait for the landing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/camera.h"
#include "engine/ui/widgets.h"
#include "game/cameras/ForePlayCam.h"
#include "game/cameras/Main_CircleAroundScript.h"
#include "game/cameras/Main_L1_CircleAround.h"
#include "game/cameras/robot_walk.h"
#include "tests/support/fixture.h"
#include "tests/support/case_name.h"

namespace {

// Degrees round the vertical line through the origin, +z towards +x.
float bearing(const glm::vec3& p) { return glm::degrees(std::atan2(p.x, p.z)); }
// The gap between two bearings, -180 to 180.
float gap(float a, float b) { return std::remainder(a - b, 360.0f); }

class FightOrbit : public ::testing::TestWithParam<float> {};

TEST_P(FightOrbit, CirclesTheTrackingPointAtItsRateEitherWay) {
  const float rate = GetParam();
  auto engine = test::engine_with_scene([](eng::Scene& s) {
    s.create("Tracking point");
    auto& cam = s.create("Main Camera");
    cam.add<eng::Camera>();
    cam.local_position = {0.0f, 4.0f, -10.0f};
  });
  eng::GameObject& cam = *engine->scene()->find("Main Camera");
  auto& orbit = cam.add<game::Main_L1_CircleAround>();  // created at once: the scene is open
  orbit.Rot_Speed = rate;
  test::run_seconds(*engine, 0.5);
  EXPECT_NEAR(gap(bearing(cam.position()), 180.0f + rate * 0.5f), 0.0f, 0.05f);
  EXPECT_NEAR(cam.position().y, 4.0f, 1e-5f);
  EXPECT_NEAR(glm::length(glm::vec2(cam.position().x, cam.position().z)), 10.0f, 1e-4f);
  // Its own heading turns with it, level: it never looks down at the pivot first.
  EXPECT_NEAR(gap(cam.yaw(), rate * 0.5f), 0.0f, 0.05f);
  EXPECT_NEAR(cam.forward().y, 0.0f, 1e-5f);
}

// The leg sweep's range of rates runs from -75 to 101.
INSTANTIATE_TEST_SUITE_P(Rates, FightOrbit, ::testing::Values(20.0f, -75.0f, 101.0f),
                         [](const auto& info) { return test::case_name(info.param, "degrees_a_second"); });

TEST(EntranceOrbit, WaitsForTheLandingThenTakesOverAndShowsTheBell) {
  auto engine = test::engine_with_scene([](eng::Scene& s) {
    auto& pivot = s.create("Ring");
    auto& canvas = s.create("Canvas");
    canvas.add<eng::Canvas>();
    auto& bell = s.create("bell", &canvas).add<eng::Button>();
    auto& cam = s.create("Main Camera");
    cam.add<eng::Camera>();
    cam.local_position = {0.0f, 4.0f, -10.0f};
    cam.add<game::ForePlayCam>();
    auto& orbit = cam.add<game::Main_CircleAroundScript>();
    orbit.pivot = &pivot;
    orbit.Bell = &bell;
    orbit.speed = 90;
  });
  eng::Scene& s = *engine->scene();
  eng::GameObject& cam = *s.find("Main Camera");
  test::run_seconds(*engine, 0.5);
  EXPECT_FALSE(s.find_any("bell")->shown()) << "hidden at start-up";
  EXPECT_TRUE(cam.get<game::ForePlayCam>()->enabled);
  EXPECT_EQ(cam.position(), glm::vec3(0.0f, 4.0f, -10.0f));

  game::robot_walk::isLanded = true;
  test::run_seconds(*engine, 1.0);
  EXPECT_TRUE(s.find_any("bell")->shown());
  EXPECT_FALSE(cam.get<game::ForePlayCam>()->enabled);
  EXPECT_NEAR(gap(bearing(cam.position()), -90.0f), 0.0f, 0.1f);
  EXPECT_NEAR(gap(cam.yaw(), 90.0f), 0.0f, 0.1f) << "it keeps looking at the pivot";
}

}  // namespace
