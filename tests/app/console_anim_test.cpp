// The console's view of animation controllers: `state` and `param`.
#include <gtest/gtest.h>

#include "app/console.h"
#include "engine/anim/animator.h"
#include "tests/support/fixture.h"

namespace {

// Takes one controller from its default state through its only transition, asking the console
// between the steps.
TEST(ConsoleAnim, StateAndParametersOfAController) {
  auto asset = std::make_shared<eng::ControllerAsset>();
  asset->default_state = "ReadyIdle";
  // The state R_punch_B and the parameter R_Punch_B differ in the case of one letter, so the two
  // names must not be swapped.
  asset->states = {{"ReadyIdle", 1.0f, true, {}, {}}, {"R_punch_B", 0.5f, false, {}, {}}};
  asset->params = {{"R_Punch_B", eng::ParamKind::Bool, 0.0f},
                   {"uppercut", eng::ParamKind::Trigger, 0.0f},
                   {"health", eng::ParamKind::Float, 100.0f}};
  asset->transitions = {{"ReadyIdle", "R_punch_B", {{eng::Condition::Kind::IsTrue, "R_Punch_B", 0.0f}}, {}, 0.1f}};
  auto engine = test::engine_with_scene([&](eng::Scene& s) { s.create("Robo B").add<eng::Animator>().set_asset(asset); });
  app::Console console(*engine);
  test::run_frames(*engine, 1);
  EXPECT_EQ(console.run("state Robo B"), "Base Layer.ReadyIdle");
  EXPECT_EQ(console.run("param Robo B health"), "100");
  EXPECT_EQ(console.run("param Robo B uppercut"), "false");
  // No transition has uppercut as a condition, so nothing in this controller uses the trigger up
  // before it is read.
  engine->scene()->find("Robo B")->get<eng::Animator>()->set_trigger("uppercut");
  EXPECT_EQ(console.run("param Robo B uppercut"), "true");  // a trigger reads true while set
  engine->scene()->find("Robo B")->get<eng::Animator>()->set_bool("R_Punch_B", true);
  // Setting the bool changes only the parameter; the state moves on when a frame runs.
  test::run_frames(*engine, 1);
  EXPECT_EQ(console.run("state Robo B"), "Base Layer.R_punch_B");
  // The object's own name holds a space, and the word after it is read as the parameter.
  EXPECT_EQ(console.run("param Robo B nothing"), "error: Robo B has no parameter nothing");
  EXPECT_EQ(console.run("state Nobody"), "error: no object Nobody");
}

}  // namespace
