// A versus set: its first round opens in the arena it chose, rounds end on cards that keep the score,
// the last card offers REMATCH by default and HOME, and nothing of the set reaches the
// save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/console.h"
#include "engine/ui/widgets.h"
#include "game/campaign/campaign_record.h"
#include "game/fight/round_tiers.h"
#include "game/replay/RoundTape.h"
#include "game/rounds.h"
#include "game/save/progress_keys.h"
#include "tests/support/fixture.h"
#include "tests/support/saved_progress.h"

namespace {

namespace keys = game::keys;

class VersusSet : public ::testing::Test {
 protected:
  void SetUp() override {
    // Past the consent, part way through the campaign: SW bought, two of its rounds won.
    const std::pair<const char*, int> start[] = {{keys::Once, 1},     {keys::once, 1},  {keys::LevelCashPref, 700},
                                                 {keys::ActiveSW, 1}, {keys::UOR, 3},   {keys::USWR, 2},
                                                 {keys::FlipKicks, 2}};
    for (const auto& [key, value] : start) engine->prefs().set_int(key, value);
  }
  std::string run(const std::string& line) { return console.run(line); }
  // The round ends the quick way: one robot's health spent, then the K.O. plays out.
  void end_round(bool player_1_wins) {
    ASSERT_EQ(run(player_1_wins ? "set lookatMe_B.health_B 0" : "set scriptManager.health_A 0"), "ok");
    ASSERT_EQ(run("seconds 3"), "ok");
  }

  std::unique_ptr<eng::Engine> engine = test::game_engine(11);
  app::Console console{*engine};
};

TEST_F(VersusSet, ABestOfThreeSetEndsOnTheScoreCardAndWritesNothing) {
  const test::SavedProgress before = test::saved_progress(engine->prefs());
  // SW for player 2, in round 5's arena.
  for (const char* line : {"set Versus.opponent 1", "set Versus.arena 7", "set Versus.best_of 3", "scene 14", "frames 2"})
    ASSERT_EQ(run(line), "ok");
  EXPECT_EQ(run("get scene.active"), std::to_string(game::scene_no::kVersus));
  EXPECT_EQ(run("get Versus.opponent"), "1");
  EXPECT_EQ(run("get Versus.arena"), "7");
  EXPECT_EQ(run("get Versus.best_of"), "3");
  EXPECT_EQ(game::tiers_scene(*engine), 7);  // the arena's round values
  EXPECT_EQ(run("text OpponentName"), "PLAYER 2 - SW");
  EXPECT_TRUE(engine->sandbox().is_open());

  struct Round {
    bool player_1_wins;
    const char* card;
    const char* title;
    const char* score;
    const char* verdict;
  };
  const Round kRounds[] = {
      {true, "Win", "PLAYER 1 WINS", "1 - 0", "ROUND 1 OF 3"},
      {false, "Defeat", "PLAYER 2 WINS", "1 - 1", "ROUND 2 OF 3"},
      {true, "Win", "PLAYER 1 WINS", "2 - 1", "PLAYER 1 TAKES THE SET"},
  };
  int n = 0;
  for (const Round& r : kRounds) {
    SCOPED_TRACE(r.verdict);
    EXPECT_EQ(run("text LevelNo"), "R" + std::to_string(++n));
    end_round(r.player_1_wins);
    const std::string card = r.card;
    EXPECT_EQ(run("shown " + card + "Panel"), "true");
    EXPECT_EQ(run("text " + card + "Title"), r.title);
    EXPECT_EQ(run("text " + card + "Score"), r.score);
    EXPECT_EQ(run("text " + card + "Verdict"), r.verdict);
    const bool last = n == 3;
    EXPECT_EQ(run("shown " + card + "NextRound"), last ? "false" : "true");
    EXPECT_EQ(run("shown " + card + "Rematch"), last ? "true" : "false");
    EXPECT_EQ(run("shown " + card + "Home"), "true");
    // Enter takes the card's default: the next round, or the rematch.
    if (!last) {
      ASSERT_EQ(run("key Return"), card + "NextRound");
      ASSERT_EQ(run("frames 2"), "ok");
    }
  }
  ASSERT_EQ(run("key Return"), "WinRematch");
  ASSERT_EQ(run("frames 2"), "ok");
  EXPECT_EQ(run("text LevelNo"), "R1");
  EXPECT_EQ(run("get Versus.wins_A"), "0");
  EXPECT_EQ(run("get Versus.wins_B"), "0");
  end_round(false);
  ASSERT_EQ(run("key H"), "DefeatHome");
  ASSERT_EQ(run("frames 2"), "ok");
  EXPECT_EQ(run("get scene.active"), "0");
  EXPECT_FALSE(engine->sandbox().is_open());
  test::expect_same_progress(before, engine->prefs());
}

// However the set is left (the console's own scene load here), the save is the save again.
TEST_F(VersusSet, LeavingByAnyWayGivesTheSaveBack) {
  const test::SavedProgress before = test::saved_progress(engine->prefs());
  ASSERT_EQ(run("scene 14"), "ok");
  ASSERT_EQ(run("frames 2"), "ok");
  EXPECT_TRUE(engine->sandbox().is_open());
  end_round(true);
  ASSERT_EQ(run("scene 3"), "ok");
  EXPECT_FALSE(engine->sandbox().is_open());
  EXPECT_EQ(test::saved_progress(engine->prefs()).keys, before.keys);
}

// WATCH REPLAY on a set's card plays the round again to the state it ended in: the
// replay counts the round from the score it began with, so the score stands.
TEST_F(VersusSet, WatchReplayOnTheCardEndsAsTheRoundDid) {
  ASSERT_EQ(run("set Versus.wins_A 1"), "ok");
  ASSERT_EQ(run("scene 14"), "ok");
  ASSERT_EQ(run("seconds 2"), "ok");
  for (const char* line : {"call PlayerTwo P2ForwardDown", "seconds 1.4", "call PlayerTwo P2ForwardUp", "seconds 1",
                           "call PlayerTwo P2Punch", "seconds 2"})
    ASSERT_EQ(run(line), "ok");
  end_round(true);
  EXPECT_EQ(run("text WinScore"), "2 - 0");
  EXPECT_EQ(run("shown WinRematch"), "true");
  ASSERT_EQ(run("tap WinWatchReplay"), "WinWatchReplay");
  ASSERT_EQ(run("seconds 12"), "ok");
  const auto* tape = game::replay::RoundTape::of(*engine);
  ASSERT_TRUE(tape->last_replay_matched().has_value());
  EXPECT_TRUE(*tape->last_replay_matched());
  EXPECT_EQ(run("get Versus.wins_A"), "2");
  EXPECT_EQ(run("shown WinPanel"), "true");
  EXPECT_EQ(run("text WinScore"), "2 - 0");
  EXPECT_EQ(run("shown WinRematch"), "true");
}

// Choices set out of range from the console read as the defaults, never as a robot or
// an arena that does not exist.
TEST_F(VersusSet, OutOfRangeChoicesReadAsTheDefaults) {
  for (const char* line : {"set Versus.opponent 9", "set Versus.arena -4", "set Versus.best_of 4",
                           "set Versus.wins_A 2147483647", "set Versus.wins_B 2147483647"})
    ASSERT_EQ(run(line), "ok");
  ASSERT_EQ(run("scene 14"), "ok");
  ASSERT_EQ(run("frames 2"), "ok");
  EXPECT_EQ(run("text OpponentName"), "PLAYER 2 - OPTIMUS");
  EXPECT_EQ(game::tiers_scene(*engine), game::scene_no::kFirstFight);
  EXPECT_EQ(run("text LevelNo"), "R3");
}

}  // namespace
