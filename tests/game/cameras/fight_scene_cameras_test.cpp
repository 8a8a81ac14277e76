// A round's scene with its cameras, its car and its bell, as the build order makes it.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/scene/camera.h"
#include "engine/ui/widgets.h"
#include "game/cameras/Carattack.h"
#include "game/cameras/Main_L1_CircleAround.h"
#include "game/cameras/SceneOneSmoothCam.h"
#include "game/cameras/Track_point.h"
#include "game/cameras/cam_Manager.h"
#include "game/hits/lookatMe_B.h"
#include "tests/support/fixture.h"

namespace {

class FightSceneCameras : public ::testing::Test {
 protected:
  std::unique_ptr<eng::Engine> engine = test::game_engine();
  eng::Scene& open() {
    engine->load_now(3);
    engine->frame(test::kFrame);
    return *engine->scene();
  }
};

TEST_F(FightSceneCameras, TheFollowCameraWatchesTheTrackingPointAndTheOrbitWaits) {
  eng::Scene& s = open();
  eng::GameObject& cam = s.main_camera()->object();
  ASSERT_NE(cam.get<game::SceneOneSmoothCam>(), nullptr);
  ASSERT_NE(cam.get<game::Main_L1_CircleAround>(), nullptr);
  EXPECT_TRUE(cam.get<game::SceneOneSmoothCam>()->enabled);
  EXPECT_FALSE(cam.get<game::Main_L1_CircleAround>()->enabled);
  EXPECT_EQ(cam.get<game::SceneOneSmoothCam>()->target, s.find("Tracking point"));
  EXPECT_NE(s.find("Tracking point")->get<game::Track_point>(), nullptr);
  EXPECT_NE(s.find_component<game::cam_Manager>(), nullptr);

  test::run_seconds(*engine, 2.0);
  const glm::vec3 a = s.find_with_tag("Robo_ACol")->position();
  const glm::vec3 b = s.find_with_tag("Robo_BCol")->position();
  const glm::vec3 watched = s.find("Tracking point")->position();
  EXPECT_NEAR(glm::distance(watched, (a + b) * 0.5f + glm::vec3(0, 3, 0)), 0.0f, 1e-4f);
  // From robot A's side: robot A is the nearer, yet the camera's line to robot B
  // passes well clear of robot A, so robot A never stands in front of it.
  EXPECT_LT(glm::distance(cam.position(), a), glm::distance(cam.position(), b));
  const glm::vec3 sight = glm::normalize(b - cam.position());
  const glm::vec3 to_a = a - cam.position();
  EXPECT_GT(glm::length(to_a - sight * glm::dot(to_a, sight)), 1.0f);
}

TEST_F(FightSceneCameras, TheBellRingsOnBothRobots) {
  eng::Scene& s = open();
  s.find("Bell")->get<eng::Button>()->press();
  EXPECT_TRUE(s.find_with_tag("Robo_ACol")->get<eng::Animator>()->get_bool("bell"));
  EXPECT_TRUE(s.find_with_tag("Robo_BCol")->get<eng::Animator>()->get_bool("bell"));
}

TEST_F(FightSceneCameras, HoldingTheStepButtonsWalksRobotA) {
  eng::Scene& s = open();
  eng::GameObject& a = *s.find_with_tag("Robo_ACol");
  const glm::vec3 b = s.find_with_tag("Robo_BCol")->position();
  const float apart = glm::distance(a.position(), b);
  eng::Button& forward = *s.find("Proceed")->get<eng::Button>();
  forward.press();
  test::run_seconds(*engine, 0.5);
  forward.release();
  const float closer = glm::distance(a.position(), b);
  EXPECT_LT(closer, apart - 0.5f);
  eng::Button& back = *s.find("Retreat")->get<eng::Button>();
  back.press();
  test::run_seconds(*engine, 0.5);
  back.release();
  EXPECT_GT(glm::distance(a.position(), b), closer + 0.5f);
}

TEST_F(FightSceneCameras, TheCarDrivesIntoRobotBAndTurnsBackIntoRobotA) {
  eng::Scene& s = open();
  game::lookatMe_B::health_B = 100.0f;
  s.find("btn")->get<eng::Button>()->press();
  eng::GameObject& car = *s.find_any("robottocar");
  EXPECT_TRUE(car.active());
  EXPECT_NEAR(car.position().y, 0.0f, 1e-4f) << "on the floor";
  test::run_seconds(*engine, 3.0);
  EXPECT_TRUE(engine->log().contains("logo"));
  EXPECT_EQ(game::lookatMe_B::health_B, 90.0f);
  test::run_seconds(*engine, 3.0);
  EXPECT_FALSE(car.active());
  EXPECT_TRUE(s.find_any("Realroobot")->active());
  EXPECT_EQ(game::lookatMe_B::health_B, 90.0f) << "one hit";
}

}  // namespace
