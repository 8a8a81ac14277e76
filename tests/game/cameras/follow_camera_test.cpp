// The follow cameras: the short way round, the two dampings at their ends, and the
// fight camera's watched point.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/camera.h"
#include "game/cameras/ForePlayCam.h"
#include "game/cameras/SceneOneSmoothCam.h"
#include "game/cameras/Track_point.h"
#include "tests/support/fixture.h"
#include "tests/support/case_name.h"

namespace {

using game::ForePlayCam;

constexpr float kDistance = 6.0f;
constexpr float kHeight = 2.0f;

// A robot at the origin turned to `target_yaw`, and a camera behind it at `camera_yaw`,
// `camera_y` high, looking at it.
struct Rig {
  std::unique_ptr<eng::Engine> engine;
  eng::GameObject* camera = nullptr;
  ForePlayCam* follow = nullptr;

  Rig(float camera_yaw, float camera_y, float target_yaw, float rotation_damping, float height_damping) {
    engine = test::engine_with_scene([&](eng::Scene& s) {
      auto& robot = s.create("Robot");
      robot.local_rotation = eng::yaw_rotation(target_yaw);
      auto& cam = s.create("Main Camera");
      cam.add<eng::Camera>();
      const float r = glm::radians(camera_yaw);
      cam.local_position = glm::vec3(-std::sin(r) * kDistance, camera_y, -std::cos(r) * kDistance);
      cam.face(robot.position());
      follow = &cam.add<ForePlayCam>();
      follow->target = &robot;
      follow->distance = kDistance;
      follow->height = kHeight;
      follow->rotationDamping = rotation_damping;
      follow->heightDamping = height_damping;
      camera = &cam;
    });
  }
  // The yaw the camera sits at, read from where it stands behind the robot.
  float seat_yaw() const {
    const glm::vec3 p = camera->position();
    float deg = glm::degrees(std::atan2(-p.x, -p.z));
    return deg < 0.0f ? deg + 360.0f : deg;
  }
};

TEST(FollowCamera, TurnsFrom350To10ThroughNought) {
  // Half the gap in one frame: 350 + 10 = 360, not 350 - 170 = 180.
  Rig rig(350.0f, kHeight, 10.0f, 30.0f, 0.0f);
  rig.engine->frame(test::kFrame);
  EXPECT_NEAR(std::fmod(rig.seat_yaw(), 360.0f), 0.0f, 0.01f);
  rig.engine->frame(test::kFrame);
  EXPECT_NEAR(rig.seat_yaw(), 5.0f, 0.01f);
  EXPECT_NEAR(std::fmod(rig.camera->yaw(), 360.0f), 5.0f, 0.01f) << "it looks at the robot";
}

struct DampingCase {
  float rotation_damping;
  float height_damping;
  float yaw_after;
  float y_after;
};

class FollowDamping : public ::testing::TestWithParam<DampingCase> {};

TEST_P(FollowDamping, NoughtFreezesOneFrameOrMoreArrives) {
  const DampingCase c = GetParam();
  Rig rig(300.0f, 9.0f, 40.0f, c.rotation_damping, c.height_damping);
  rig.engine->frame(test::kFrame);
  EXPECT_NEAR(rig.seat_yaw(), c.yaw_after, 0.01f);
  EXPECT_NEAR(rig.camera->position().y, c.y_after, 0.001f);
  EXPECT_NEAR(glm::length(glm::vec2(rig.camera->position().x, rig.camera->position().z)), kDistance, 0.001f);
}

// At 60 frames a second a damping of 60 is a whole gap per frame; 600 clamps to it.
INSTANTIATE_TEST_SUITE_P(Ends, FollowDamping,
                         ::testing::Values(DampingCase{0.0f, 0.0f, 300.0f, 9.0f},
                                           DampingCase{60.0f, 60.0f, 40.0f, kHeight},
                                           DampingCase{600.0f, 600.0f, 40.0f, kHeight},
                                           DampingCase{0.0f, 600.0f, 300.0f, kHeight},
                                           DampingCase{600.0f, 0.0f, 40.0f, 9.0f}),
                         [](const auto& info) {
                           return test::case_name("rotation", info.param.rotation_damping, "height",
                                                  info.param.height_damping);
                         });

TEST(FollowCamera, WithoutATargetStaysPut) {
  Rig rig(300.0f, 9.0f, 40.0f, 600.0f, 600.0f);
  rig.follow->target = nullptr;
  const glm::vec3 before = rig.camera->position();
  rig.engine->frame(test::kFrame);
  EXPECT_EQ(rig.camera->position(), before);
}

TEST(FightCamera, WatchesTheTrackingPointThreeUnitsAboveTheRobots) {
  auto engine = test::engine_with_scene([](eng::Scene& s) {
    auto& a = s.create("RobotA");
    a.tag = "Robo_ACol";
    a.local_position = {2.0f, 0.0f, -1.0f};
    auto& b = s.create("RobotB");
    b.tag = "Robo_BCol";
    b.local_position = {2.0f, 0.0f, -1.0f};
    s.create("Tracking point").add<game::Track_point>();
    auto& cam = s.create("Main Camera");
    cam.add<eng::Camera>();
    cam.add<game::SceneOneSmoothCam>();
  });
  engine->frame(test::kFrame);
  eng::Scene& s = *engine->scene();
  EXPECT_EQ(s.find("Tracking point")->position(), glm::vec3(2.0f, 3.0f, -1.0f));
  EXPECT_EQ(s.find_component<game::SceneOneSmoothCam>()->target, s.find("Tracking point"));
}

}  // namespace
