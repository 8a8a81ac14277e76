// Robot B always comes: wherever robot A stands in the ring, off robot B's line, at the
// ropes, too near or far, a robot A that does nothing takes a blow within 5 s, and one
// that only holds a step button within 20 s.
#include <gtest/gtest.h>

#include <string>

#include "app/console.h"
#include "engine/scene/scene.h"
#include "game/fight/ring_marks.h"
#include "game/fight/scriptManager.h"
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

}  // namespace
