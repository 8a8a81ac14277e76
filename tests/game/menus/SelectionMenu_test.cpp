// The selection scene: balance and status texts, lock overlays, browsing the
// opponents, purchases and their low-cash message, rewarded videos, starting a round.
#include "game/menus/SelectionMenu.h"

#include <gtest/gtest.h>

#include "game/save/progress_keys.h"
#include "game/scenes/builders.h"
#include "tests/game/menus/menu_scene.h"
#include "tests/support/temp_dir.h"
#include "tests/support/case_name.h"

namespace {

using game::SelectionMenu;
namespace keys = game::keys;
// Opens the player selection scene on a store of chosen values, drives it through the operations
// its buttons are bound to, and checks texts, visible objects, stored keys and log lines. Most
// tests go the same way: store values, load the scene so that start-up runs, call operations by
// name, then read the result. Texts that follow the store are read only after another frame. The
// chosen opponent is the static SelectionMenu::RoboNo, which outlives scenes and tests, so the
// tests lean on start-up setting it to 0. Two parameterised suites repeat one check over overlay
// counters and over the two purchases, and the last test runs the component with none of its
// fields filled.
constexpr int kScene = game::scene_no::kPlayerSelection;

class Selection : public test::MenuScene {
 protected:
  void open_with(const Prefs& prefs = {}) { open(kScene, prefs); }
  void call(const char* op, eng::OpArg arg = {}) { MenuScene::call<SelectionMenu>(op, std::move(arg)); }
  /// Opponent view on opponent `n`, one frame later (the status text follows each frame).
  void browse_to(int n) {
    // NextBtn moves on from the current opponent, so this lands on `n` only right after
    // open_with(), when RoboNo is 0.
    call("PlayerSelBtn");
    for (int i = 0; i < n; ++i) call("NextBtn");
    test::run_frames(*engine, 1);
  }
  SelectionMenu& menu() { return component<SelectionMenu>(); }
};

TEST_F(Selection, FreshStoreShowsNoCashAndThePricesOfTheLockedOpponents) {
  open_with();
  EXPECT_EQ(text("COINS"), "0$");
  EXPECT_EQ(text("SWNotEnoughCashText"), "STATUS : LOCKED");
  EXPECT_EQ(text("MirageNotEnoughCashText"), "STATUS : LOCKED");
  const char* status[] = {"UNLOCKED", "6000$", "24000$"};
  for (int n = 0; n < 3; ++n) {
    // Opened afresh for each opponent, because browse_to() counts from RoboNo 0 and the previous
    // pass left it at n - 1.
    open_with();
    browse_to(n);
    EXPECT_EQ(text("SuccessfullyUnlocked"), status[n]) << n;
  }
  for (auto field : {&SelectionMenu::UOR, &SelectionMenu::USWR, &SelectionMenu::UMR})
    for (eng::GameObject* overlay : menu().*field) EXPECT_TRUE(overlay->shown()) << overlay->name();
  // Each round panel waits hidden for its opponent to be chosen.
  for (eng::GameObject* panel : menu().LevelsPanel) EXPECT_FALSE(panel->shown()) << panel->name();
}

TEST_F(Selection, StatusTextFollowsTheUnlockKeysEveryFrame) {
  open_with({{keys::ActiveSW, 1}});
  browse_to(1);
  EXPECT_EQ(text("SuccessfullyUnlocked"), "UNLOCKED");
  call("NextBtn");
  test::run_frames(*engine, 1);
  EXPECT_EQ(text("SuccessfullyUnlocked"), "24000$");
  // Written straight into the store under the open scene: the texts must pick both values up on
  // the next frame, without a reload.
  engine->prefs().set_int(keys::ActiveMirage, 1);
  engine->prefs().set_int(keys::LevelCashPref, 75);
  test::run_frames(*engine, 1);
  EXPECT_EQ(text("SuccessfullyUnlocked"), "UNLOCKED");
  EXPECT_EQ(text("COINS"), "75$");
}

// One stored counter and its effect: `overlays` names the only list that may change, and `hidden`
// says how many of its overlays vanish, counted from the front. The counter is held to the list's
// size, so 9 on the three USWR overlays hides 3, and -4 hides none.
struct OverlayCase {
  const char* key;
  int counter;
  std::vector<eng::GameObject*> SelectionMenu::*overlays;
  std::size_t hidden;
};

class Overlays : public Selection, public ::testing::WithParamInterface<OverlayCase> {};

// Optimus and Mirage have two overlays, SW three: one on every round button but the first.
INSTANTIATE_TEST_SUITE_P(
    Counters, Overlays,
    ::testing::Values(OverlayCase{keys::UOR, 0, &SelectionMenu::UOR, 0}, OverlayCase{keys::UOR, 2, &SelectionMenu::UOR, 2},
                      OverlayCase{keys::USWR, 2, &SelectionMenu::USWR, 2},
                      OverlayCase{keys::USWR, 9, &SelectionMenu::USWR, 3},
                      OverlayCase{keys::UMR, 3, &SelectionMenu::UMR, 2},
                      OverlayCase{keys::UMR, -4, &SelectionMenu::UMR, 0}),
    [](const auto& info) { return test::case_name(info.param.key, info.param.counter); });

TEST_P(Overlays, CounterHidesTheFirstOverlaysAndNothingMore) {
  const OverlayCase c = GetParam();
  open_with({{c.key, c.counter}});
  for (auto field : {&SelectionMenu::UOR, &SelectionMenu::USWR, &SelectionMenu::UMR}) {
    const auto& overlays = menu().*field;
    // An overlay stays shown if it belongs to another list or lies past the hidden ones. With USWR
    // at 2, USWR[0] and USWR[1] are hidden, while USWR[2] and the whole of UOR and UMR are shown.
    for (std::size_t i = 0; i < overlays.size(); ++i)
      EXPECT_EQ(overlays[i]->shown(), field != c.overlays || i >= c.hidden) << overlays[i]->name();
  }
  // Counters take away overlays only; the round buttons themselves are shown at whatever count.
  for (int round = 1; round <= 10; ++round) EXPECT_TRUE(obj("Round" + std::to_string(round)).shown()) << round;
}

TEST_F(Selection, BrowsingStopsAtBothEnds) {
  open_with();
  browse_to(0);
  // Already at the first opponent, so the index must stay 0 and not become -1. Here oppBackBtn
  // stands in place of Backbtn; further on the two change places.
  call("BackBtn");
  EXPECT_EQ(SelectionMenu::RoboNo, 0);
  EXPECT_TRUE(on("oppBackBtn"));
  EXPECT_FALSE(on("Backbtn"));
  EXPECT_TRUE(on("Nextbtn"));
  // Two presses reach the last opponent, index 2; the third has nowhere to go and must not wrap to
  // 0 or run past the arrays.
  for (int i = 0; i < 3; ++i) call("NextBtn");
  test::run_frames(*engine, 1);
  EXPECT_EQ(SelectionMenu::RoboNo, 2);
  EXPECT_FALSE(on("oppBackBtn"));
  EXPECT_TRUE(on("Backbtn"));
  EXPECT_FALSE(on("Nextbtn"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(on("OppRobo[" + std::to_string(i) + "]"), i == 2) << i;
    EXPECT_EQ(on("SpecsPenal[" + std::to_string(i) + "]"), i == 2) << i;
  }
  // Leaves the opponent view from the last opponent, so the way back to the player's robot does
  // not depend on browsing back to the first.
  call("OppBackDown");
  EXPECT_TRUE(on("MyRobot"));
  EXPECT_FALSE(on("OppParent"));
  EXPECT_FALSE(on("SpecParentPenal"));
}

TEST_F(Selection, StartUpPutsRoboNoBackToOptimus) {
  // RoboNo is static, so a value left by an earlier visit would still be there; start-up has to
  // overwrite it.
  SelectionMenu::RoboNo = 2;
  open_with();
  EXPECT_EQ(SelectionMenu::RoboNo, 0);
  EXPECT_TRUE(on("MyRobot"));
  EXPECT_FALSE(on("OppParent"));
  // shown() and not on(): the opponent view is closed, and on() would ask for visibility through
  // the whole hierarchy.
  EXPECT_TRUE(obj("OppRobo[0]").shown());
  EXPECT_FALSE(obj("OppRobo[1]").shown());
}

// What differs between the two opponents for sale. `index` serves both as the number of NextBtn
// presses and as the position in LevelsPanel.
struct Purchase {
  int index;
  const char* op;
  const char* unlock_key;
  int price;
  const char* purchase_panel;
  const char* message;
};

class Purchases : public Selection, public ::testing::WithParamInterface<Purchase> {};

INSTANTIATE_TEST_SUITE_P(Opponents, Purchases,
                         ::testing::Values(Purchase{1, "BuyRobotSWBtn", keys::ActiveSW, 6000, "BuyCoinsObjSW",
                                                    "SWNotEnoughCashText"},
                                           Purchase{2, "BuyRobotMirageBtn", keys::ActiveMirage, 24000,
                                                    "BuyCoinsObjMirage", "MirageNotEnoughCashText"}),
                         [](const auto& info) { return std::string(info.param.op); });

TEST_P(Purchases, ExactPriceLeavesNothingAndOpensTheRounds) {
  const Purchase p = GetParam();
  // The boundary case: a balance equal to the price is enough, and 6000 - 6000 leaves 0.
  open_with({{keys::LevelCashPref, p.price}});
  browse_to(p.index);
  // For a locked opponent this opens the purchase panel in place of the rounds; the same call is
  // made again below once the opponent is bought.
  call("OppLevelPanelActive");
  EXPECT_TRUE(on(p.purchase_panel));
  EXPECT_FALSE(on("LevelsParent"));
  call(p.op);
  EXPECT_EQ(pref(keys::LevelCashPref), 0);
  EXPECT_EQ(pref(p.unlock_key), 1);
  EXPECT_TRUE(engine->log().contains(" Balance Dollars  0"));
  EXPECT_FALSE(on(p.purchase_panel));
  EXPECT_TRUE(on("LevelsParent"));
  // Exactly the bought opponent's round panel: no other one's texts or buttons under it.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(on("LevelsPanel[" + std::to_string(i) + "]"), i == p.index) << i;
  test::run_frames(*engine, 1);
  EXPECT_EQ(text("SuccessfullyUnlocked"), "UNLOCKED");
  // Unlocked, the same choice opens the rounds at once.
  call("OPPRoundBackbtn");
  call("OppLevelPanelActive");
  EXPECT_TRUE(on("LevelsParent"));
  EXPECT_FALSE(on(p.purchase_panel));
}

TEST_P(Purchases, ShortOfCashChangesNothingAndSaysSoForOneSecondAfterTheLastPress) {
  const Purchase p = GetParam();
  // One dollar short, 5999 or 23999, the largest balance that must still be refused.
  open_with({{keys::LevelCashPref, p.price - 1}});
  browse_to(p.index);
  call("OppLevelPanelActive");
  call(p.op);
  EXPECT_EQ(text(p.message), "YOU'RE LOW ON CASH");
  EXPECT_FALSE(on("LevelsParent"));
  test::run_seconds(*engine, 0.5);
  call(p.op);  // the second press starts the message again
  // Now 1.4 s after the first press but 0.9 s after the second: the message would be gone if the
  // first press's second still counted. The 0.2 s that follow bring it to 1.1 s after the second
  // press, and the old status returns.
  test::run_seconds(*engine, 0.9);
  EXPECT_EQ(text(p.message), "YOU'RE LOW ON CASH");
  test::run_seconds(*engine, 0.2);
  EXPECT_EQ(text(p.message), "STATUS : LOCKED");
  EXPECT_EQ(pref(keys::LevelCashPref), p.price - 1);
  EXPECT_EQ(pref(p.unlock_key), 0);
  EXPECT_TRUE(on(p.purchase_panel));
}

TEST_F(Selection, PurchasePanelsCloseWithTheirBackButtons) {
  open_with({{keys::LevelCashPref, 50000}});
  // The order matters: start-up leaves RoboNo at 0, so the first NextBtn reaches SW and the second
  // Mirage.
  for (const char* who : {"SW", "Mirage"}) {
    call("NextBtn");
    call("OppLevelPanelActive");
    EXPECT_TRUE(on(std::string("BuyCoinsObj") + who));
    // Pressed through the button itself, so its binding is tested along with the operation.
    obj(std::string("BuyBack") + who).get<eng::Button>()->press();
    EXPECT_FALSE(on(std::string("BuyCoinsObj") + who));
  }
  // 50000 would pay for either opponent, so an unchanged balance shows that opening and closing
  // the panels buys nothing.
  EXPECT_EQ(pref(keys::LevelCashPref), 50000);
}

TEST_F(Selection, RewardedVideoPaysOnlyWhenCompletedAndClosesThePurchasePanels) {
  for (bool completed : {true, false}) {
    // Stores 50 again, so the 100 paid in the completed pass does not carry over into the other
    // one.
    open_with({{keys::LevelCashPref, 50}});
    engine->ads().set_headless_outcome(completed);
    browse_to(1);
    call("OppLevelPanelActive");
    call("WatchVidPlayerSelection");
    // The panels close as soon as the video is asked for, before its outcome is known.
    EXPECT_FALSE(on("BuyCoinsObjSW"));
    EXPECT_FALSE(on("BuyCoinsObjMirage"));
    test::run_frames(*engine, 1);  // headless videos end with their frame
    EXPECT_EQ(pref(keys::LevelCashPref), completed ? 150 : 50) << completed;
  }
}

TEST_F(Selection, RewardedVideoPaysEvenWhenItEndsAfterTheSceneHasGone) {
  open_with();
  engine->ads().set_mode(eng::Ads::Mode::Overlay);  // the video runs on over the scene change
  call("WatchVidPlayerSelection");
  call("LoadScene", 4);
  test::run_frames(*engine, 1);
  EXPECT_EQ(engine->active_scene_number(), 4);
  EXPECT_EQ(pref(keys::LevelCashPref), 0);
  // Steps the ads alone past the end of the video. The menu that asked for it went with its scene,
  // so the reward must reach the store without touching that component.
  engine->ads().update(10.0);
  EXPECT_EQ(pref(keys::LevelCashPref), 100);
}

TEST_F(Selection, LoadSceneShowsTheLoadingPictureAndAsksForTheRound) {
  open_with();
  const int before = engine->ads().interstitials_shown();
  call("LoadScene", 7);
  EXPECT_TRUE(on("LoadingImage"));
  // The load is only asked for here and happens in a later frame, which is why the loading picture
  // can still be read from this scene.
  EXPECT_EQ(engine->pending_load(), 7);
  EXPECT_EQ(engine->ads().interstitials_shown(), before + 1);
}

TEST_F(Selection, LoadSceneOfNoSceneShowsNeitherAdNorCover) {
  open_with();
  const int before = engine->ads().interstitials_shown();
  // One number on each side of the valid range; both must be refused before anything is shown or
  // requested.
  for (const int n : {-1, 99}) {
    call("LoadScene", n);
    EXPECT_FALSE(on("LoadingImage")) << n;
    EXPECT_FALSE(engine->pending_load().has_value()) << n;
  }
  EXPECT_EQ(engine->ads().interstitials_shown(), before);
}

TEST_F(Selection, FirstRoundGoesByTheEntranceOnlyTheFirstTimeAlsoAcrossRuns) {
  test::TempDir dir;
  const std::string save = dir.file("prefs.sqlite3");
  // The first two entries are the first press of each run; the third is the second press within
  // run 0.
  const int expected[] = {game::scene_no::kEntrance, game::scene_no::kFirstFight, game::scene_no::kFirstFight};
  for (int run = 0; run < 2; ++run) {
    engine.reset();  // one copy of the game at a time on a save
    engine = test::game_engine_on_save(save);
    // Opened without values, so run 1 sees only what run 0 left in the file.
    open_with();
    call("loadscencee");
    EXPECT_EQ(engine->pending_load(), expected[run]) << run;
    EXPECT_EQ(pref(keys::once), 1);
    EXPECT_EQ(pref(keys::Once), 0);  // the consent key is another key
    if (run == 0) {
      call("loadscencee");
      EXPECT_EQ(engine->pending_load(), expected[2]);
    }
  }
}

TEST_F(Selection, RoundButtonsStartTheirOwnRounds) {
  open_with({{keys::once, 1}});
  for (int round = 1; round <= 10; ++round) {
    eng::Button* b = obj("Round" + std::to_string(round)).get<eng::Button>();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->on_press.size(), 1u);
    if (round == 1) {
      EXPECT_EQ(b->on_press[0].op, "loadscencee");
    } else {
      EXPECT_EQ(b->on_press[0].op, "LoadScene");
      // Round r is played in scene r + 2: round 2 in scene 4, round 10 in scene 12.
      EXPECT_EQ(b->on_press[0].arg, eng::OpArg(round + 2)) << round;
    }
  }
}

TEST_F(Selection, EveryFieldHoldsAnObjectNamedAfterIt) {
  open_with();
  // A field left empty is logged, so an empty log after start-up means none was missed there.
  // front() is evaluated only when the check fails, so it never meets an empty history.
  EXPECT_TRUE(engine->log().history().empty()) << engine->log().history().front();
  auto& m = menu();
  // Keeps a missing widget as a null object, for the ASSERT_NE below to report by name.
  auto of = [](eng::Component* c) { return c ? &c->object() : nullptr; };
  const std::pair<eng::GameObject*, const char*> fields[] = {
      {m.MyRobot, "MyRobot"},           {m.PlayerPanel, "PlayerPanel"},
      {m.OppoPanel, "OppoPanel"},       {m.OppParent, "OppParent"},
      {m.SpecParentPenal, "SpecParentPenal"}, {of(m.oppBackBtn), "oppBackBtn"},
      {m.Backbtn, "Backbtn"},           {m.Nextbtn, "Nextbtn"},
      {m.LevelsParent, "LevelsParent"}, {m.BuyCoinsObjSW, "BuyCoinsObjSW"},
      {m.BuyCoinsObjMirage, "BuyCoinsObjMirage"}, {of(m.SWNotEnoughCashText), "SWNotEnoughCashText"},
      {of(m.MirageNotEnoughCashText), "MirageNotEnoughCashText"},
      {of(m.SuccessfullyUnlocked), "SuccessfullyUnlocked"},
      {of(m.COINS), "COINS"},           {m.LoadingImage, "LoadingImage"}};
  for (const auto& [o, name] : fields) {
    ASSERT_NE(o, nullptr) << name;
    EXPECT_EQ(o->name(), name);
  }
  for (int i = 0; i < 3; ++i)
    for (const auto& [o, field] : {std::pair{m.OppRobo[i], "OppRobo"}, std::pair{m.SpecsPenal[i], "SpecsPenal"},
                                   std::pair{m.LevelsPanel[i], "LevelsPanel"}}) {
      ASSERT_NE(o, nullptr) << field << i;
      EXPECT_EQ(o->name(), std::string(field) + "[" + std::to_string(i) + "]");
    }
  EXPECT_EQ(m.UOR.size(), 2u);
  EXPECT_EQ(m.USWR.size(), 3u);
  EXPECT_EQ(m.UMR.size(), 2u);
  EXPECT_EQ(m.USWR[2]->name(), "USWR[2]");
}

TEST(SelectionMenuAlone, EmptyFieldsAreLoggedAndNeverCrash) {
  game::SelectionMenu* menu = nullptr;
  auto engine = test::engine_with_scene([&](eng::Scene& s) { menu = &s.create("Menu").add<SelectionMenu>(); });
  // Asks for three overlays to be hidden while the list holds none.
  engine->prefs().set_int(keys::UOR, 3);
  test::run_frames(*engine, 1);
  // Goes through the registered operations, so a newly added one is covered without a change here.
  // An empty string from invoke() means the call went through.
  for (const auto& op : menu->operations().all())
    EXPECT_EQ(eng::invoke(*menu, op.name, op.kind == eng::ArgKind::Int ? eng::OpArg(1) : eng::OpArg{}), "")
        << op.name;
  // Set again because the operations above may have moved it. The balance is far below 6000, so
  // this starts the low-cash message, and 1.5 s lets it also run out with no text to write to.
  SelectionMenu::RoboNo = 1;
  menu->BuyRobotSWBtn();
  test::run_seconds(*engine, 1.5);
  EXPECT_TRUE(engine->log().contains("SelectionMenu: no OppParent"));
  EXPECT_TRUE(engine->log().contains("SelectionMenu: no texxt"));
}

}  // namespace
