// The fight's controls never hide the fighters: over a whole round of round 1 (robot
// B walks in; robot A throws every move it has, the power moves, the sweep, the flip
// kick and the car among them, and stands while robot B attacks; the last kick ends
// it), measured every tenth frame and at every blow's contact up to the knock-out, at
// a desktop window's size and a phone's wide screen, no robot has 2 % of itself under
// a button, a bar or a text's letters. Planned in this process, shot by the binary
// (fight_plan.h).
// Skipped where no offscreen GL ES 3.0 context can be had.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game/fight/fight_state.h"
#include "tests/desktop/fight_plan.h"

namespace {

using fight_plan::Plan;
using fight_plan::Screen;
using game::FightState;

constexpr int kScene = 3;
// A round as long as a player's: the last kick comes after about this many frames.
constexpr int kRoundFrames = 5100;
constexpr int kEvery = 10;

// Robot A's moves, again and again; healths topped up so the round lasts, then the
// last kick.
void whole_round(Plan& p) {
  for (const char* charge : {"SuperPunches", "SuperKicks", "FlipKicks", "LegSweeps"})
    p.run(std::string("set pref.") + charge + " 99");
  p.frames(200);
  const auto ready = [&](const char* name) { return [&p, name] { return p.shown_ready(name); }; };
  // A move that is not offered soon is left for the next lap.
  const auto throw_move = [&](const char* move, bool power) {
    if (!p.until(ready(move), 120)) {  // the close moves: a step in brings them
      p.run("press Proceed");
      p.until(ready(move), 120);
      p.run("release Proceed");
    }
    if (!p.shown_ready(move)) return;
    if (power) p.run("press Combo");
    p.press(move);
    if (power) p.run("release Combo");
  };
  const auto idle = [] { return static_cast<bool>(FightState::isClick_enable); };
  for (int lap = 0; p.frame() < kRoundFrames - 600; ++lap) {
    if (FightState::health_B < 50.0f) p.run("set lookatMe_B.health_B 100");
    if (FightState::health_A < 50.0f) p.run("set scriptManager.health_A 100");
    for (const char* move : {"R_punch", "Kick", "JabCross", "LegSweep", "SurpriseUpperCut"}) throw_move(move, false);
    for (const char* move : {"R_punch", "Kick"}) throw_move(move, true);
    p.frames(240);  // robot A stands: robot B's turn
    if (p.until(idle)) {
      p.run("press Retreat");
      p.frames(60);
      p.run("release Retreat");
      if (p.until(ready("flipKick"), 240)) p.press("flipKick", 240);
    }
    if (lap == 1 && p.until(ready("btn"), 240)) {
      p.run("press btn");
      p.frames(400);  // the ram, and robot A back on its feet
    }
  }
  p.run("set lookatMe_B.health_B 20.5");
  if (p.until(ready("superKick"), 900)) p.run("press superKick");
  p.until([&] { return p.ended_at() > 0; }, 900);
}

class HudCover : public ::testing::TestWithParam<Screen> {};

TEST_P(HudCover, BothRobotsStayClearOfTheControlsOverAWholeRound) {
  const Screen& s = GetParam();
  Plan plan(kScene);
  whole_round(plan);
  ASSERT_GT(plan.ended_at(), kRoundFrames - 600) << "the round ended early";
  std::set<std::string> landed;
  bool robot_B_landed = false;
  std::vector<int> at;
  for (int f = kEvery; f <= plan.ended_at(); f += kEvery) at.push_back(f);
  for (const fight_plan::Contact& c : plan.contacts()) {
    if (c.frame > plan.ended_at()) continue;
    at.push_back(c.frame);
    if (c.on_B) landed.insert(c.move);
    robot_B_landed = robot_B_landed || !c.on_B;
  }
  for (const char* m : {"R_punch", "Kick1", "JabCross", "LegSweep_A", "SurpriseUpperCut_A", "comboPunch_A", "Kick2",
                        "flipkick", "SuperKick"})
    EXPECT_TRUE(landed.count(m)) << m << " never landed";
  EXPECT_TRUE(robot_B_landed) << "robot B never landed a blow";
  std::sort(at.begin(), at.end());
  at.erase(std::unique(at.begin(), at.end()), at.end());

  bool skipped = false;
  const fight_plan::Shots seen = fight_plan::shoot(plan, kScene, at, skipped, s);
  if (skipped) GTEST_SKIP() << "no offscreen GL ES 3.0 context on this machine";
  for (const char* robot : {"Robo_A", "Robo_B"}) {
    float worst = 0.0f;
    int worst_at = 0;
    for (int f : at) {
      ASSERT_TRUE(seen.count(f) && seen.at(f).count(robot)) << "no measure of " << robot << " at frame " << f;
      const float covered = seen.at(f).at(robot).covered;
      if (covered > worst) worst = covered, worst_at = f;
      EXPECT_LT(covered, 0.02f) << robot << " is " << covered * 100.0f << " % under the controls at frame " << f;
    }
    std::printf("  %s: at most %.1f %% under the controls (frame %d of %d, %zu frames measured)\n", robot,
                worst * 100.0f, worst_at, plan.ended_at(), at.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudCover,
                         ::testing::Values(fight_plan::kDesktop, Screen{"Phone844x390", 844, 390}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
