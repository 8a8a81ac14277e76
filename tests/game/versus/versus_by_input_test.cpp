// A best-of-3 versus set started from the main menu's panel and played the way two
// players play it, every press through the input router: player 1 by its keys and player 2 by its own block, then
// the same set by two gamepads. Each round is fought out by blows (its loser stands
// still), the cards keep the score, REMATCH starts the set again, and the save is
// what it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/console.h"
#include "engine/ui/input_router.h"
#include "engine/ui/widgets.h"
#include "game/campaign/campaign_record.h"
#include "game/fight/fight_state.h"
#include "game/rounds.h"
#include "game/save/progress_keys.h"
#include "tests/support/fixture.h"
#include "tests/support/saved_progress.h"

namespace {

namespace keys = game::keys;
using game::FightState;

// One player's way in, the keyboard (pad -1) or a pad, and what it fights with.
struct Hands {
  const char* who;
  int pad;
  const char* punch;
  const char* forward;
  const char* last_kick;  // player 1's finisher, offered near the end; none for player 2
  const char* card;       // what takes a card's default button
};
constexpr Hands kKeysOne{"player 1's keys", -1, "J", "D", "L", "Return"};
constexpr Hands kKeysTwo{"player 2's keys", -1, "Keypad 1", "Left", nullptr, "Return"};
constexpr Hands kPadOne{"the first pad", 3, "a", "right", "rs", "a"};
constexpr Hands kPadTwo{"the second pad", 8, "a", "left", nullptr, "a"};

class VersusByInput : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::pair<const char*, int> start[] = {{keys::Once, 1}, {keys::once, 1},      {keys::LevelCashPref, 700},
                                                 {keys::UOR, 2},  {keys::FlipKicks, 1}, {keys::SuperPunches, 2}};
    for (const auto& [key, value] : start) engine->prefs().set_int(key, value);
  }
  std::string run(const std::string& line) { return console.run(line); }
  eng::InputRouter& router() { return engine->router(); }
  static std::string name(const eng::Button* b) { return b ? b->object().name() : "nothing"; }
  eng::Button* down(const Hands& h, const char* what) {
    return h.pad < 0 ? router().key_down(what) : router().pad_down(h.pad, *eng::pad_button_named(what));
  }
  void up(const Hands& h, const char* what) {
    if (h.pad < 0)
      router().key_up(what);
    else
      router().pad_up(h.pad, *eng::pad_button_named(what));
  }
  // A press seen by one frame, then let go.
  std::string tap(const Hands& h, const char* what) {
    const std::string pressed = name(down(h, what));
    test::run_frames(*engine, 1);
    up(h, what);
    test::run_frames(*engine, 1);
    return pressed;
  }
  bool shown(const char* object) {
    eng::GameObject* o = engine->scene()->find_any(object);
    return o && o->active();
  }

  // Until the fight's controls come, both players': then the pads sit down, player 1's first.
  void to_the_bell(const Hands& one, const Hands& two) {
    auto live = [&] {
      eng::GameObject* o = engine->scene()->find_any("P2_Punch");
      return o && eng::reachable(*engine->scene(), *o->get<eng::Button>());
    };
    for (int frame = 0; frame < 20 * 60 && !live(); ++frame) test::run_frames(*engine, 1);
    ASSERT_TRUE(live());
    for (const Hands* h : {&one, &two})
      if (h->pad >= 0) tap(*h, "back");  // no fight key: it only takes a seat
  }
  // The winner walks in and strikes until the K.O., the loser stands; then the K.O.
  // plays out and the card comes. Answers whether the round ended in two minutes of play.
  bool fight_out(const Hands& winner) {
    bool walking = false;
    const char* blow = winner.punch;
    for (int frame = 0; frame < 120 * 60 && !FightState::isWin && !FightState::isLose; ++frame) {
      const bool far = FightState::disAB > kReach;
      if (far != walking) {
        if (far)
          down(winner, winner.forward);
        else
          up(winner, winner.forward);
        walking = far;
      }
      if (frame % kBlowEvery == 0) {
        blow = winner.last_kick && shown("superKick") ? winner.last_kick : winner.punch;
        down(winner, blow);
      } else if (frame % kBlowEvery == kBlowEvery / 2) {
        up(winner, blow);
      }
      test::run_frames(*engine, 1);
    }
    up(winner, blow);
    if (walking) up(winner, winner.forward);
    run("seconds 4");
    return FightState::isWin || FightState::isLose;
  }

  // Player 1 wins round 1, player 2 round 2, player 1 round 3 and the set.
  void play_set(const Hands& one, const Hands& two) {
    const test::SavedProgress before = test::saved_progress(engine->prefs());
    // Player 1 starts the set from the main menu's panel, best of 3 as it opens: by
    // VERSUS's key and FIGHT!'s, or by the pad's focus (its first touch only shows it).
    ASSERT_EQ(run("scene 0"), "ok");
    ASSERT_EQ(run("frames 2"), "ok");
    if (one.pad >= 0) {
      for (int step = 0; step < 2; ++step) ASSERT_EQ(tap(one, "down"), "nothing");
      ASSERT_EQ(tap(one, "a"), "VersusButton");
      ASSERT_EQ(tap(one, "a"), "VersusFight");
    } else {
      ASSERT_EQ(tap(one, "V"), "VersusButton");
      ASSERT_EQ(tap(one, "Return"), "VersusFight");
    }
    ASSERT_EQ(run("frames 2"), "ok");
    ASSERT_EQ(run("get Versus.best_of"), "3");
    ASSERT_EQ(run("get scene.active"), std::to_string(game::scene_no::kVersus));
    struct Round {
      const Hands* winner;
      const char* card;
      const char* title;
      const char* score;
      const char* next;
    };
    const Round rounds[] = {{&one, "Win", "PLAYER 1 WINS", "1 - 0", "WinNextRound"},
                            {&two, "Defeat", "PLAYER 2 WINS", "1 - 1", "DefeatNextRound"},
                            {&one, "Win", "PLAYER 1 WINS", "2 - 1", "WinRematch"}};
    for (const Round& r : rounds) {
      SCOPED_TRACE(std::string(r.winner->who) + " to " + r.score);
      to_the_bell(one, two);
      ASSERT_TRUE(fight_out(*r.winner)) << "the round did not end";
      const std::string card = r.card;
      EXPECT_EQ(run("shown " + card + "Panel"), "true");
      EXPECT_EQ(run("text " + card + "Title"), r.title);
      EXPECT_EQ(run("text " + card + "Score"), r.score);
      // The card's default: the next round, or REMATCH once the set is won.
      ASSERT_EQ(tap(*r.winner, r.winner->card), r.next);
      ASSERT_EQ(run("frames 2"), "ok");
    }
    // The rematch: the same set again from 0 - 0; the pause panel's HOME leaves it.
    EXPECT_EQ(run("get Versus.wins_A") + " " + run("get Versus.wins_B"), "0 0");
    to_the_bell(one, two);
    ASSERT_EQ(tap(one, one.pad < 0 ? "Escape" : "start"), "PauseButton");
    ASSERT_EQ(tap(kKeysOne, "H"), "PauseHome");
    ASSERT_EQ(run("frames 2"), "ok");
    EXPECT_EQ(run("get scene.active"), "0");
    test::expect_same_progress(before, engine->prefs());
  }

  static constexpr float kReach = 3.2f;  // both robots' punches land closer than this
  static constexpr int kBlowEvery = 24;  // frames from one blow to the next

  std::unique_ptr<eng::Engine> engine = test::game_engine(5);
  app::Console console{*engine};
};

TEST_F(VersusByInput, ABestOfThreeSetByPlayerOnesKeysAndPlayerTwosBlock) { play_set(kKeysOne, kKeysTwo); }

TEST_F(VersusByInput, ABestOfThreeSetByTwoGamepads) {
  play_set(kPadOne, kPadTwo);
  EXPECT_EQ(router().seat_of(kPadOne.pad), -1) << "the main menu ended the seats";
}

}  // namespace
