// Random presses, operations and frames over every scene never break the save, nor
// a promise made to the player (quits quit, replays end where they ended, nothing is
// lost under an overlay, robot B always comes, a shown button answers its tap).
#include <gtest/gtest.h>

#include "app/monkey.h"
#include "tests/support/fixture.h"

namespace {

TEST(Monkey, EveryInvariantHoldsOverEveryScene) {
  for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
    game::reset_program_state();
    auto engine = test::game_engine(seed);
    const app::MonkeyResult r = app::run_monkey(*engine, 1500, seed);
    EXPECT_EQ(r.broken, "") << "seed " << seed;
    EXPECT_GE(r.scenes_visited, engine->scene_count());
  }
}

TEST(Monkey, ABrokenInvariantIsNamed) {
  auto engine = test::game_engine();
  engine->load_now(3);
  engine->prefs().set_int("UOR", 4);
  EXPECT_EQ(app::check_invariants(*engine), "UOR is 4, outside 0 to 3");
}

}  // namespace
