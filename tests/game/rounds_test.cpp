// The round table: one row per fight scene, and what the fight reads outside it; the
// opponents' table and the texts made from it.
#include <gtest/gtest.h>

#include <array>

#include "game/rounds.h"
#include "game/save/progress_keys.h"

namespace {

using game::Opponent;

TEST(Rounds, OneRowPerFightSceneEachOpponentsRoundsCountedFromOne) {
  // Runs one ahead of the row being checked, so rows must follow scene order without a gap; it
  // ends one past the last row, hence the minus one after the loop.
  int scene = game::scene_no::kFirstFight;
  int won[3] = {0, 0, 0};
  for (const game::Round& r : game::rounds()) {
    EXPECT_EQ(r.scene, scene++);
    // Compares addresses: the lookup has to hand out the table's own row, not a copy.
    EXPECT_EQ(game::round_at(r.scene), &r);
    const int o = static_cast<int>(r.opponent);
    // The count is raised before it is compared, so progress_value starts again at 1 for each
    // opponent. The gate check below needs this done first: a count of 1 marks an opponent's first
    // row, which is gated for SW (scene 6) and Mirage (scene 10) but not for Optimus.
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

TEST(Opponents, EachRowSaysWhatUnlocksItAndWhereItsRoundsBegin) {
  struct Case {
    Opponent who;
    const char* name;
    const char* unlock_key;
    int price, first_scene;
    const char* unlock_text;
    const char* offer;
  };
  // The round in each text counts scene 3 as round 1: scene 6 gives 6 - 3 + 1 = 4, scene 10 gives
  // 8.
  const Case cases[] = {
      {Opponent::Optimus, "OPTIMUS", nullptr, 0, 3, "", ""},
      {Opponent::SW, "SW", game::keys::ActiveSW, 6000, 6, "SW IS LOCKED!\nUNLOCK HIM FOR 6000$ TO FIGHT ROUND 4",
       "HEY CHAMP ! PAY UP 6000$ TO UNLOCK"},
      {Opponent::Mirage, "MIRAGE", game::keys::ActiveMirage, 24000, 10,
       "MIRAGE IS LOCKED!\nUNLOCK HIM FOR 24000$ TO FIGHT ROUND 8", "HEY CHAMP ! PAY UP 24000$ TO UNLOCK"},
  };
  // Catches an opponent added without a row here, which the loop over the cases would miss.
  ASSERT_EQ(game::opponents().size(), std::size(cases));
  for (const Case& c : cases) {
    const game::OpponentEntry& o = game::opponent_entry(c.who);
    SCOPED_TRACE(o.name);
    EXPECT_STREQ(o.name, c.name);
    EXPECT_EQ(o.unlock_key == nullptr, c.unlock_key == nullptr);
    if (c.unlock_key) {
      EXPECT_STREQ(o.unlock_key, c.unlock_key);
      EXPECT_EQ(game::unlock_text(o), c.unlock_text);
      EXPECT_EQ(game::unlock_offer(o), c.offer);
    }
    EXPECT_EQ(o.price, c.price);
    EXPECT_EQ(o.first_scene, c.first_scene);
  }
  EXPECT_EQ(game::video_label("WATCH VIDEO"), "WATCH VIDEO +100$");
}

TEST(Opponents, EveryRoundOfALockedOpponentAsksForItsUnlock) {
  for (int scene = -1; scene <= game::scene_no::kChampion; ++scene) {
    const game::Round* r = game::round_at(scene);
    const game::OpponentEntry* locked = game::locked_opponent(scene);
    // The null test comes first because scenes outside the table have no row to read. Later rounds
    // count as well as the gated one: scene 7 yields SW's entry just as scene 6 does.
    if (!r || r->opponent == Opponent::Optimus)
      EXPECT_EQ(locked, nullptr) << scene;
    else
      EXPECT_EQ(locked, &game::opponent_entry(r->opponent)) << scene;
  }
}

}  // namespace
