// Walking: the joystick's dead zone, the entrance walker's landed flag, and the walks
// carried by animation states.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "game/cameras/EntryWalkRobo.h"
#include "game/cameras/NewLookAt.h"
#include "game/cameras/robot_walk.h"
#include "tests/game/hits/combat_fixture.h"
#include "tests/support/case_name.h"

namespace {

// One looping state carrying `carried`, and the bools the walkers set.
std::shared_ptr<const eng::ControllerAsset> walker_asset(
    std::function<std::unique_ptr<eng::StateComponent>()> carried = {}) {
  const auto flat = test::flat_controller("Walk", test::flags({"walk_fwd", "walk_bwd", "Landed"}));
  auto asset = std::make_shared<eng::ControllerAsset>(*flat);
  if (carried) asset->states[0].components.push_back(std::move(carried));
  return asset;
}

struct StickCase {
  float h, v;
  bool walk_fwd, walk_bwd;
  glm::vec3 place;  ///< after one frame, in frames' worth of stick
};

class Stick : public ::testing::TestWithParam<StickCase> {};

TEST_P(Stick, OnlyPastTheDeadZoneWalks) {
  const StickCase c = GetParam();
  eng::Animator* anim = nullptr;
  auto engine = test::engine_with_scene([&](eng::Scene& s) {
    auto& robot = s.create("RobotA");
    anim = &robot.add<eng::Animator>();
    anim->set_asset(walker_asset());
    robot.add<game::NewLookAt>();
  });
  engine->input().set_axis("Horizontal", c.h);
  engine->input().set_axis("Vertical", c.v);
  engine->frame(test::kFrame);
  const float dt = static_cast<float>(test::kFrame);
  EXPECT_EQ(anim->get_bool("walk_fwd"), c.walk_fwd);
  EXPECT_EQ(anim->get_bool("walk_bwd"), c.walk_bwd);
  const glm::vec3 p = engine->scene()->find("RobotA")->position();
  EXPECT_NEAR(p.x, c.place.x * dt, 1e-6f);
  EXPECT_NEAR(p.z, c.place.z * dt, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    DeadZone, Stick,
    ::testing::Values(StickCase{0.1f, 0.0f, false, false, {}}, StickCase{0.0f, 0.1f, false, false, {}},
                      StickCase{0.0f, -0.1f, false, false, {}}, StickCase{-0.1f, -0.1f, false, false, {}},
                      StickCase{0.5f, 0.0f, false, false, {0.5f, 0.0f, 0.0f}},   // sideways only
                      StickCase{0.0f, 0.5f, false, true, {0.0f, 0.0f, -0.5f}},   // up: back
                      StickCase{0.0f, -0.5f, true, false, {0.0f, 0.0f, 0.5f}}),   // down: forward
    [](const auto& info) { return test::case_name("h", info.param.h, "v", info.param.v); });

TEST(Stick, TouchingRobotBStopsTheForwardWalkOnly) {
  auto engine = test::engine_with_scene([](eng::Scene& s) {
    auto& robot = s.create("RobotA");
    robot.add<eng::Animator>().set_asset(walker_asset());
    robot.add<game::NewLookAt>();
    auto& b = s.create("RobotB");
    b.tag = "Robo_BCol";
    b.add<eng::Volume>();
  });
  eng::Scene& s = *engine->scene();
  auto& look = *s.find_component<game::NewLookAt>();
  auto& robot_b = *s.find("RobotB")->get<eng::Volume>();
  engine->frame(test::kFrame);
  look.on_trigger_stay(robot_b);
  engine->input().set_axis("Vertical", -0.5f);
  engine->frame(test::kFrame);
  EXPECT_FALSE(s.find("RobotA")->get<eng::Animator>()->get_bool("walk_fwd"));
  EXPECT_EQ(s.find("RobotA")->position().z, 0.0f);
  look.on_trigger_exit(robot_b);
  engine->frame(test::kFrame);
  EXPECT_GT(s.find("RobotA")->position().z, 0.0f);
}

TEST(Stick, RobotBPullsAtMostATenthOfAUnitPerSecond) {
  auto engine = test::engine_with_scene([](eng::Scene& s) {
    auto& robot = s.create("RobotA");
    auto& b = s.create("RobotB");
    b.local_position = {0.0f, 0.0f, 5.0f};
    robot.add<game::NewLookAt>().Robo_B = &b;
  });
  test::run_frames(*engine, 60);
  // Placed at (X, 0, Y) every frame first: the pulls never add up.
  EXPECT_NEAR(engine->scene()->find("RobotA")->position().z, 0.1f * test::kFrame, 1e-6f);
}

struct Walker {
  std::unique_ptr<eng::Engine> engine;
  eng::GameObject* robot = nullptr;
  eng::Animator* anim = nullptr;

  Walker() {
    engine = test::engine_with_scene([&](eng::Scene& s) {
      auto& mark = s.create("Mark");
      mark.local_position = {4.0f, 0.0f, 10.0f};
      robot = &s.create("RobotA");
      anim = &robot->add<eng::Animator>();
      anim->set_asset(walker_asset());
      robot->add<game::robot_walk>().Robo_B = &mark;
    });
  }
};

TEST(EntranceWalker, ItsStartClearsALandingLeftFromAnEarlierScene) {
  game::robot_walk::isLanded = true;
  Walker w;
  w.engine->frame(test::kFrame);
  EXPECT_FALSE(game::robot_walk::isLanded);
  test::run_seconds(*w.engine, 1.0);
  EXPECT_NEAR(glm::length(w.robot->position()), 1.2f, 0.03f) << "walks at its speed";
  EXPECT_FALSE(w.anim->get_bool("Landed"));
}

TEST(EntranceWalker, OnceLandedStandsSetsLandedAndKeepsFacingItsMark) {
  Walker w;
  test::run_seconds(*w.engine, 0.5);
  game::robot_walk::isLanded = true;
  const glm::vec3 stood = w.robot->position();
  w.engine->scene()->find("Mark")->local_position = {-6.0f, 0.0f, 2.0f};
  test::run_seconds(*w.engine, 0.5);
  EXPECT_EQ(w.robot->position(), stood);
  EXPECT_TRUE(w.anim->get_bool("Landed"));
  const glm::vec3 to_mark = glm::normalize(glm::vec3(-6.0f, 0.0f, 2.0f) - stood);
  EXPECT_NEAR(glm::dot(w.robot->forward(), to_mark), 1.0f, 1e-5f);
}

TEST(EntryWalk, WalksTheAnimatedRobotAheadWhileItsStatePlays) {
  eng::GameObject* robot = nullptr;
  auto engine = test::engine_with_scene([&](eng::Scene& s) {
    robot = &s.create("RobotC");
    robot->local_rotation = eng::yaw_rotation(90.0f);
    robot->add<eng::Animator>().set_asset(walker_asset([] {
      auto walk = std::make_unique<game::EntryWalkRobo>();
      walk->speed = 2;
      return walk;
    }));
  });
  test::run_seconds(*engine, 1.0);
  EXPECT_NEAR(robot->position().x, 2.0f, 0.05f);
  EXPECT_NEAR(robot->position().z, 0.0f, 1e-5f);
}

}  // namespace
