// Robot B always comes: wherever robot A stands in the ring, off robot B's line, at the
// ropes, too near or far, a robot A that does nothing takes a blow within 5 s, and one
// that only holds a step button within 20 s.
#include <gtest/gtest.h>

#include <string>

#include "app/console.h"
#include "engine/scene/scene.h"
#include "game/fight/ring_marks.h"
#include "game/fight/scriptManager.h"
#include "game/hits/lookatMe_B.h"
#include "game/game.h"
#include "tests/support/fixture.h"

namespace {

struct Stand {
  const char* where;
  glm::vec3 at;  ///< robot A's place, robot B on its own mark
};
// Where robot A's own moves can take it: a step back ends 7.5 away, the special moves
// on their marks (the ring's walking area runs 5.9 each way from its middle).
const Stand kStands[] = {
    {"straight ahead, far", {-1.94f, 0.0f, -4.0f}},
    {"on the flip kick's mark, off the line", game::kFlipKickMarkA},
    {"beside robot B", {2.5f, 0.0f, 4.2f}},
    {"behind robot B", {-1.94f, 0.0f, 5.7f}},
    {"by the ropes, a step back's length away, off the line", {5.4f, 0.0f, 3.0f}},
    {"on the last kick's mark", game::kLastKickMarkA},
    {"too near", {-1.94f, 0.0f, 2.3f}},
    {"just inside the punch's reach", {-1.94f, 0.0f, 1.31f}},
};

class Approach : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { game::reset_program_state(); }
  void TearDown() override { game::reset_program_state(); }

  // Robot A put at `at` once the round runs; then whether a blow lands within `seconds`.
  bool struck_within(const Stand& s, double seconds, const char* held_step = nullptr) {
    auto engine = test::game_engine(5);
    app::Console console(*engine);
    for (const char* unlocked : {"set pref.ActiveSW 1", "set pref.ActiveMirage 1"}) EXPECT_EQ(console.run(unlocked), "ok");
    EXPECT_EQ(console.run("scene " + std::to_string(GetParam())), "ok");
    EXPECT_EQ(console.run("seconds 0.5"), "ok");
    eng::GameObject* a = engine->scene()->find_with_tag("Robo_ACol");
    eng::GameObject* b = engine->scene()->find_with_tag("Robo_BCol");
    b->set_position(game::kMarkB);
    a->set_position(s.at);
    if (held_step) { EXPECT_EQ(console.run(std::string("press ") + held_step), "ok"); }
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      console.run("frames 1");
      if (game::scriptManager::health_A < 100.0f) return true;
    }
    return false;
  }
};

TEST_P(Approach, ARobotADoingNothingIsStruckWithinFiveSeconds) {
  for (const Stand& s : kStands) EXPECT_TRUE(struck_within(s, 5.0)) << s.where;
}

TEST_P(Approach, ARobotAHoldingOneStepIsStruckWithinTwentySeconds) {
  for (const char* step : {"Proceed", "Retreat"})
    for (const Stand& s : kStands) EXPECT_TRUE(struck_within(s, 20.0, step)) << s.where << ", holding " << step;
}

// The first round, the slowest of SW's and the fastest.
INSTANTIATE_TEST_SUITE_P(Rounds, Approach, ::testing::Values(3, 6, 12),
                         [](const auto& info) { return "Scene" + std::to_string(info.param); });

// After each of robot A's special moves, which put both robots on their marks, a robot
// A that then does nothing is struck within 5 s of the move's end: robot B gets over
// the blow, walks in and attacks in time.
struct Move {
  const char* name;
  const char* button;
  float step_back_to;  ///< robot A first steps back this far from robot B, into the move's window
};
const Move kMoves[] = {
    {"the flip kick", "flipKick", 5.7f},
    {"the leg sweep", "LegSweep", 0.0f},
};

class AfterAMove : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { game::reset_program_state(); }
  void TearDown() override { game::reset_program_state(); }

  // Seconds from the end of `m` to the next blow on robot A (`limit` if none came), or
  // -1 when the move was not made or did not land.
  double seconds_to_blow(const Move& m, double limit) {
    game::reset_program_state();
    auto engine = test::game_engine(5);
    app::Console c(*engine);
    for (const char* line :
         {"set pref.ActiveSW 1", "set pref.ActiveMirage 1", "set pref.FlipKicks 9", "set pref.LegSweeps 9"})
      EXPECT_EQ(c.run(line), "ok");
    EXPECT_EQ(c.run("scene " + std::to_string(GetParam())), "ok");
    // Both robots stood idle in the last physics step: robot A's moves are taken.
    auto idle = [] { return game::scriptManager::isClick_enable.get(); };
    auto frames_until = [&c](int most, auto done) {
      for (int f = 0; f < most; ++f) {
        if (done()) return true;
        c.run("frames 1");
      }
      return done();
    };
    // Robot B walks in and stands, robot A steps back into the move's window.
    auto d = [] { return game::scriptManager::disAB.get(); };
    if (!frames_until(600, [&] { return idle() && d() > 0.0f && d() < 3.6f; })) return -1.0;
    if (m.step_back_to > 0.0f) {
      c.run("press Retreat");
      frames_until(120, [&] { return d() >= m.step_back_to; });
      c.run("release Retreat");
    }
    const std::string offered = std::string("shown ") + m.button;
    if (!frames_until(120, [&] { return idle() && c.run(offered) == "true"; })) return -1.0;
    const float health_B = game::lookatMe_B::health_B;
    c.run(std::string("press ") + m.button);
    c.run("frames 1");
    c.run(std::string("release ") + m.button);
    frames_until(600, [&] { return c.run("state Robo_A") == "Base Layer.ReadyIdle_A"; });
    if (game::lookatMe_B::health_B >= health_B) return -1.0;

    const float health = game::scriptManager::health_A;
    for (int f = 0; f < limit * 60; ++f) {
      c.run("frames 1");
      if (game::scriptManager::health_A < health) return f / 60.0;
    }
    return limit;
  }
};

TEST_P(AfterAMove, ARobotADoingNothingIsStruckWithinFiveSecondsOfItsEnd) {
  for (const Move& m : kMoves) {
    const double s = seconds_to_blow(m, 6.0);
    EXPECT_GE(s, 0.0) << m.name << " was not made, or missed";
    EXPECT_LT(s, 5.0) << "after " << m.name;
  }
}

// Every round of the first opponent, the slowest of SW's and Mirage's first and last.
INSTANTIATE_TEST_SUITE_P(Rounds, AfterAMove, ::testing::Values(3, 4, 5, 6, 10, 12),
                         [](const auto& info) { return "Scene" + std::to_string(info.param); });

}  // namespace
