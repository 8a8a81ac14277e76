// A step back opens room for a move from afar: robot B takes a breath before it
// walks in again, so the flip kick is offered and ready for a while, and robot B
// still comes for a robot A that then does nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/console.h"
#include "engine/ui/widgets.h"
#include "game/fight/scriptManager.h"
#include "tests/support/fixture.h"

namespace {

class StepBack : public ::testing::TestWithParam<int> {};

TEST_P(StepBack, LeavesTheFlipKickReadyThenRobotBComes) {
  auto e = test::game_engine();
  e->load_now(GetParam());
  app::Console console(*e);
  console.run("set pref.FlipKicks 5");
  test::run_frames(*e, 200);  // robot B has walked in and thrown its first blows
  for (int f = 0; f < 600 && !game::scriptManager::isClick_enable; ++f) test::run_frames(*e, 1);
  ASSERT_TRUE(game::scriptManager::isClick_enable) << "the robots never stood idle together";
  ASSERT_LT(game::scriptManager::disAB, 4.0f);
  const eng::Button* flip = e->scene()->find_any("flipKick")->get<eng::Button>();

  console.run("press Retreat");
  test::run_frames(*e, 60);
  console.run("release Retreat");
  // A blow robot B threw during the step may still land; robot A then does nothing.
  int run = 0, longest = 0, last_ready = 0;
  for (int f = 1; f <= 2 * 60; ++f) {
    test::run_frames(*e, 1);
    run = flip->live() && flip->ready() ? run + 1 : 0;
    if (run) last_ready = f;
    longest = std::max(longest, run);
  }
  EXPECT_GE(longest, 30) << "frames in a row the flip kick stood ready";
  const float health = game::scriptManager::health_A;
  bool hit = false;
  for (int f = last_ready; f < 5 * 60 && !hit; ++f) {
    test::run_frames(*e, 1);
    hit = game::scriptManager::health_A < health;
  }
  EXPECT_TRUE(hit) << "robot B did not come within 5 s of the flip kick's offer";
}

// The first round's slowest opponent and the last round's quickest.
INSTANTIATE_TEST_SUITE_P(Rounds, StepBack, ::testing::Values(3, 8, 12),
                         [](const auto& info) { return "Scene" + std::to_string(info.param); });

}  // namespace
