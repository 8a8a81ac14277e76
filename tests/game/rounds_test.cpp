// The round table: one row per fight scene, and what the fight reads outside it.
#include <gtest/gtest.h>

#include <array>

#include "game/rounds.h"

namespace {

using game::Opponent;

TEST(Rounds, OneRowPerFightSceneEachOpponentsRoundsCountedFromOne) {
  int scene = game::scene_no::kFirstFight;
  int won[3] = {0, 0, 0};
  for (const game::Round& r : game::rounds()) {
    EXPECT_EQ(r.scene, scene++);
    EXPECT_EQ(game::round_at(r.scene), &r);
    const int o = static_cast<int>(r.opponent);
    EXPECT_EQ(r.progress_value, ++won[o]) << "scene " << r.scene;
    EXPECT_EQ(r.damage_tier, o) << "scene " << r.scene;
    EXPECT_EQ(r.unlock_gate, o != 0 && won[o] == 1) << "scene " << r.scene;
  }
  EXPECT_EQ(scene - 1, game::scene_no::kLastFight);
  EXPECT_EQ((std::to_array(won)), (std::array<int, 3>{3, 4, 3}));
  EXPECT_EQ(game::round_number(game::scene_no::kFirstFight), 1);
  EXPECT_EQ(game::round_number(game::scene_no::kLastFight), 10);
}

TEST(Rounds, ScenesOutsideTheTableHaveNoRowButTheNearestValues) {
  for (int scene : {-1, 0, 1, 2, 13}) EXPECT_EQ(game::round_at(scene), nullptr) << scene;
  EXPECT_EQ(&game::nearest_round(2), &game::rounds().front());
  EXPECT_EQ(&game::nearest_round(13), &game::rounds().back());
  EXPECT_EQ(&game::nearest_round(7), game::round_at(7));
}

}  // namespace
