// A versus set from the main menu: the panel offers only what is unlocked, FIGHT!
// opens the set's first round in its arena, rounds end on cards that keep the score,
// the last card offers REMATCH by default and HOME, and nothing of the set reaches the
// save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/console.h"
#include "engine/ui/input_router.h"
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
  void open_panel() {
    ASSERT_EQ(run("scene 0"), "ok");
    ASSERT_EQ(run("frames 2"), "ok");
    ASSERT_EQ(run("key V"), "VersusButton");
    ASSERT_EQ(run("shown VersusPanel"), "true");
  }
  // The round ends the quick way: one robot's health spent, then the K.O. plays out.
  void end_round(bool player_1_wins) {
    ASSERT_EQ(run(player_1_wins ? "set lookatMe_B.health_B 0" : "set scriptManager.health_A 0"), "ok");
    ASSERT_EQ(run("seconds 3"), "ok");
  }

  std::unique_ptr<eng::Engine> engine = test::game_engine(11);
  app::Console console{*engine};
};

TEST_F(VersusSet, ThePanelOffersOnlyWhatIsUnlocked) {
  open_panel();
  EXPECT_EQ(run("text VersusRobotValue"), "OPTIMUS");
  EXPECT_EQ(run("text VersusArenaValue"), "ROUND 1 \xC2\xB7 OPTIMUS");
  EXPECT_EQ(run("key 2"), "VersusRobotUp");
  EXPECT_EQ(run("text VersusRobotValue"), "SW");
  EXPECT_EQ(run("key 2"), "VersusRobotUp");
  EXPECT_EQ(run("text VersusRobotValue"), "SW");  // Mirage is still locked
  // Optimus's three rounds won and two of SW's: rounds 1 to 6 are open, round 7 is not.
  for (int i = 0; i < 9; ++i) run("key 4");
  EXPECT_EQ(run("text VersusArenaValue"), "ROUND 6 \xC2\xB7 SW");
  for (int i = 0; i < 9; ++i) run("key 3");
  EXPECT_EQ(run("text VersusArenaValue"), "ROUND 1 \xC2\xB7 OPTIMUS");
  const char* kLengths[] = {"BEST OF 5", "BEST OF 1", "BEST OF 3"};
  for (const char* length : kLengths) {
    EXPECT_EQ(run("key B"), "VersusBestOf");
    EXPECT_EQ(engine->scene()->find_any("VersusBestOf")->get<eng::Button>()->label, length);
  }
  EXPECT_EQ(run("key Escape"), "VersusBack");
  EXPECT_EQ(run("shown VersusPanel"), "false");
}

TEST_F(VersusSet, ABestOfThreeSetEndsOnTheScoreCardAndWritesNothing) {
  const test::SavedProgress before = test::saved_progress(engine->prefs());
  open_panel();
  run("key 2");                              // SW for player 2
  for (int i = 0; i < 4; ++i) run("key 4");  // round 5's arena
  ASSERT_EQ(run("key Return"), "VersusFight");
  ASSERT_EQ(run("frames 2"), "ok");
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

// The panel as a player works it, every press through the input router: by keys, or
// by pointer taps on the buttons. FIGHT! starts the set chosen (SW, round 6's arena,
// best of 5), and HOME from the pause leaves the save as it was.
TEST_F(VersusSet, ThePanelStartsTheChosenSetByKeysOrByPointer) {
  struct Way {
    const char* name;
    bool keys;
  };
  struct Press {
    const char* key;
    const char* button;
  };
  const Press kPresses[] = {{"V", "VersusButton"},      {"2", "VersusRobotUp"},  {"4", "VersusArenaUp"},
                            {"4", "VersusArenaUp"},     {"4", "VersusArenaUp"},  {"4", "VersusArenaUp"},
                            {"4", "VersusArenaUp"},     {"B", "VersusBestOf"},   {"Return", "VersusFight"}};
  const Press kLeave[] = {{"Escape", "PauseButton"}, {"H", "PauseHome"}};
  eng::InputRouter& router = engine->router();
  // A press seen by a frame, then let go, as a hand does it.
  auto press = [&](bool keys, const Press& p) {
    std::string pressed;
    if (keys) {
      const eng::Button* b = router.key_down(p.key);
      pressed = b ? b->object().name() : "nothing";
    } else {
      const eng::GameObject* o = engine->scene()->find_any(p.button);
      if (!o) return std::string("no ") + p.button;
      const eng::Button* b = router.pointer_down(7, o->get<eng::Button>()->rect().centre());
      pressed = b ? b->object().name() : "nothing";
    }
    test::run_frames(*engine, 1);
    keys ? router.key_up(p.key) : router.pointer_up(7);
    test::run_frames(*engine, 1);
    return pressed;
  };
  for (const Way way : {Way{"keys", true}, Way{"pointer", false}}) {
    SCOPED_TRACE(way.name);
    // The panel opens on the last set's choices: each way starts from the defaults.
    for (const char* line : {"set Versus.opponent 0", "set Versus.arena 3", "set Versus.best_of 3"})
      ASSERT_EQ(run(line), "ok");
    const test::SavedProgress before = test::saved_progress(engine->prefs());
    ASSERT_EQ(run("scene 0"), "ok");
    ASSERT_EQ(run("frames 2"), "ok");
    for (const Press& p : kPresses) {
      if (std::string(p.button) == "VersusFight") {
        EXPECT_EQ(run("text VersusRobotValue"), "SW");
        EXPECT_EQ(run("text VersusArenaValue"), "ROUND 6 \xC2\xB7 SW");
        EXPECT_EQ(engine->scene()->find_any("VersusBestOf")->get<eng::Button>()->label, "BEST OF 5");
      }
      ASSERT_EQ(press(way.keys, p), p.button);
    }
    ASSERT_EQ(run("frames 2"), "ok");
    EXPECT_EQ(run("get scene.active"), std::to_string(game::scene_no::kVersus));
    EXPECT_EQ(run("get Versus.opponent") + " " + run("get Versus.arena") + " " + run("get Versus.best_of"), "1 8 5");
    EXPECT_EQ(game::tiers_scene(*engine), 8);
    EXPECT_EQ(run("text OpponentName"), "PLAYER 2 - SW");
    EXPECT_TRUE(engine->sandbox().is_open());
    ASSERT_EQ(run("seconds 1"), "ok");
    for (const Press& p : kLeave) ASSERT_EQ(press(way.keys, p), p.button);
    ASSERT_EQ(run("frames 2"), "ok");
    EXPECT_EQ(run("get scene.active"), "0");
    EXPECT_FALSE(engine->sandbox().is_open());
    test::expect_same_progress(before, engine->prefs());
  }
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
