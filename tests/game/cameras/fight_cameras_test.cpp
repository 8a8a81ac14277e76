// The fight's end-of-fight camera, the car's hit on robot B and robot A's steps.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/scene/camera.h"
#include "engine/time/time.h"
#include "game/cameras/Carattack.h"
#include "game/cameras/Main_L1_CircleAround.h"
#include "game/cameras/SceneOneSmoothCam.h"
#include "game/cameras/WalkBwdScript.h"
#include "game/cameras/cam_Manager.h"
#include "game/fight/scriptManager.h"
#include "game/hits/lookAt.h"
#include "game/hits/lookatMe_B.h"
#include "tests/game/hits/combat_fixture.h"
#include "tests/support/case_name.h"

namespace {

using game::lookatMe_B;
using game::scriptManager;

struct EndCase {
  float health_A, health_B;
  bool over;
};

class EndOfFight : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndOfFight, OnceAHealthIsSpentTheOrbitTakesOverAtHalfSpeedEveryFrame) {
  const EndCase c = GetParam();
  auto engine = test::engine_with_scene([](eng::Scene& s) {
    s.create("Tracking point");
    auto& cam = s.create("Main Camera");
    cam.add<eng::Camera>();
    cam.add<game::SceneOneSmoothCam>();
    cam.add<game::Main_L1_CircleAround>().enabled = false;
    s.create("cam_Manager").add<game::cam_Manager>();
  });
  engine->clock().set_scale(0.3f, "test");  // left from the last scene
  lookatMe_B::health_B = 50.0f;
  scriptManager::health_A = 50.0f;
  engine->frame(test::kFrame);
  EXPECT_EQ(engine->clock().scale(), 1.0f) << "a fight starts at full speed";

  lookatMe_B::health_B = c.health_B;
  scriptManager::health_A = c.health_A;
  eng::GameObject& cam = engine->scene()->main_camera()->object();
  for (int frame = 0; frame < 3; ++frame) {
    // Whatever put the camera back in between is overruled on the next frame.
    engine->clock().set_scale(1.0f, "test");
    cam.get<game::SceneOneSmoothCam>()->enabled = true;
    cam.get<game::Main_L1_CircleAround>()->enabled = false;
    engine->frame(test::kFrame);
    EXPECT_EQ(engine->clock().scale(), c.over ? 0.5f : 1.0f);
    EXPECT_EQ(cam.get<game::SceneOneSmoothCam>()->enabled, !c.over);
    EXPECT_EQ(cam.get<game::Main_L1_CircleAround>()->enabled, c.over);
  }
}

INSTANTIATE_TEST_SUITE_P(Healths, EndOfFight,
                         ::testing::Values(EndCase{1.0f, 0.01f, false}, EndCase{1.0f, 0.0f, true},
                                           EndCase{0.0f, 30.0f, true}, EndCase{-4.0f, -3.0f, true}),
                         [](const auto& info) {
                           return test::case_name("A", info.param.health_A, "B", info.param.health_B);
                         });

// The car, launched, and robot B in its reach.
struct Car {
  std::unique_ptr<eng::Engine> engine;
  game::Carattack* attack = nullptr;
  eng::GameObject* car = nullptr;
  eng::Animator* robot_B = nullptr;

  Car() {
    engine = test::engine_with_scene([&](eng::Scene& s) {
      auto& b = s.create("Robo_B");
      b.tag = "Robo_BCol";
      b.add<eng::Volume>();
      robot_B = &b.add<eng::Animator>();
      robot_B->set_asset(test::flat_controller("ReadyIdle", test::flags({}, {"uppercut"})));
      auto& a = s.create("Realroobot");
      a.hide();

      car = &s.create("robottocar");
      car->local_scale = glm::vec3(0.85f);
      car->add<eng::Animator>().set_asset(test::flat_controller("Car", test::flags({"Trans"})));
      attack = &car->add<game::Carattack>();
      attack->realrobot = &a;
      attack->Enem = &b;
    });
    lookatMe_B::health_B = 100.0f;
    game::Carattack::carback = true;  // left from the last fight
    engine->frame(test::kFrame);
  }
  eng::Volume& robot_B_volume() const { return *engine->scene()->find("Robo_B")->get<eng::Volume>(); }
  void seconds(double s) const { test::run_seconds(*engine, s); }
};

TEST(CarHit, RobotBIsKnockedUpAndPaysTenAfterOneAndAHalfSeconds) {
  Car c;
  EXPECT_FALSE(game::Carattack::carback);
  c.attack->on_trigger_enter(c.robot_B_volume());
  EXPECT_TRUE(c.engine->log().contains("logomain"));
  EXPECT_TRUE(c.engine->log().contains("logo"));
  EXPECT_TRUE(game::Carattack::carback);
  EXPECT_TRUE(c.robot_B->get_bool("uppercut"));
  c.seconds(1.4);
  EXPECT_EQ(lookatMe_B::health_B, 100.0f);
  c.seconds(0.2);
  EXPECT_EQ(lookatMe_B::health_B, 90.0f);
  EXPECT_FALSE(game::Carattack::carback);
  EXPECT_FALSE(c.robot_B->get_bool("uppercut"));
  EXPECT_TRUE(c.car->get<eng::Animator>()->get_bool("Trans"));
  EXPECT_EQ(c.car->local_scale, glm::vec3(1.0f));
  c.seconds(2.3);  // 3.9 s after the hit
  EXPECT_TRUE(c.car->active());
  c.seconds(0.2);
  EXPECT_FALSE(c.car->active());
  EXPECT_TRUE(c.engine->scene()->find_any("Realroobot")->active());
}

TEST(CarHit, ASecondContactBeforeTheFirstCountsCostsTenAgain) {
  Car c;
  c.attack->on_trigger_enter(c.robot_B_volume());
  c.seconds(0.5);
  c.attack->on_trigger_enter(c.robot_B_volume());
  c.seconds(1.1);
  EXPECT_EQ(lookatMe_B::health_B, 90.0f);
  c.seconds(0.5);
  EXPECT_EQ(lookatMe_B::health_B, 80.0f);
}

TEST(CarHit, AnythingElseOnlyLeavesItsMark) {
  Car c;
  auto& stranger = c.engine->scene()->create("Stranger");
  stranger.tag = "ARHC";
  c.attack->on_trigger_enter(stranger.add<eng::Volume>());
  EXPECT_TRUE(c.engine->log().contains("logomain"));
  EXPECT_FALSE(c.engine->log().contains("logo"));
  c.seconds(2.0);
  EXPECT_EQ(lookatMe_B::health_B, 100.0f);
}

// The knock-up goes to the controller on the touching volume's own object, none above it.
TEST(CarHit, TheUppercutGoesOnlyToTheTouchingObjectsOwnController) {
  Car c;
  auto& guard = c.engine->scene()->create("Guard", c.engine->scene()->find("Robo_B"));
  guard.tag = "Robo_BCol";
  c.attack->on_trigger_enter(guard.add<eng::Volume>());
  EXPECT_TRUE(c.engine->log().contains("logo"));
  EXPECT_TRUE(game::Carattack::carback);
  EXPECT_FALSE(c.robot_B->get_bool("uppercut"));
  c.seconds(1.6);
  EXPECT_EQ(lookatMe_B::health_B, 90.0f);
}

struct StepCase {
  bool retreat, proceed, stop_moving;
  float moved;  ///< along robot A's forward, in seconds of stepping
};

class Steps : public ::testing::TestWithParam<StepCase> {};

TEST_P(Steps, TheHeldButtonsStepRobotAWhileItsWalkPlays) {
  const StepCase c = GetParam();
  eng::GameObject* robot = nullptr;
  auto engine = test::engine_with_scene([&](eng::Scene& s) {
    auto asset = std::make_shared<eng::ControllerAsset>(*test::flat_controller("WalkFwd_A", {}));
    asset->states[0].components.push_back([] { return std::make_unique<game::WalkBwdScript>(); });
    robot = &s.create("Robo_A");
    robot->local_rotation = eng::yaw_rotation(90.0f);
    robot->add<eng::Body>();
    // The controller sits on the model, the body on the robot above it.
    s.create("Realroobot", robot).add<eng::Animator>().set_asset(asset);
  });
  game::lookAt::retreat = c.retreat;
  game::lookAt::proceed = c.proceed;
  game::lookAt::stopMoving = c.stop_moving;
  test::run_seconds(*engine, 0.5);
  EXPECT_NEAR(robot->position().x, 3.0f * c.moved, 0.06f);
  EXPECT_NEAR(robot->position().z, 0.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Buttons, Steps,
                         ::testing::Values(StepCase{false, false, false, 0.0f}, StepCase{false, true, false, 0.5f},
                                           StepCase{true, false, false, -0.5f},
                                           StepCase{true, true, false, 0.0f},    // they cancel out
                                           StepCase{true, true, true, -0.5f},    // too close: only back
                                           StepCase{false, true, true, 0.0f}),
                         [](const auto& info) {
                           const StepCase& c = info.param;
                           return test::case_name(test::flag(c.retreat, "retreat"), test::flag(c.proceed, "proceed"),
                                                  test::flag(c.stop_moving, "stop"));
                         });

}  // namespace
