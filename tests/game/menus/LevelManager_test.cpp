// Round navigation: the round label, the scene requests of the panels' buttons, the
// reward video, and the unlock panel of SW's and Mirage's first rounds.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/console.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "game/menus/LevelManager.h"
#include "tests/game/fight/fight_fixture.h"
#include "tests/support/case_name.h"

namespace {

using game::LevelManager;

// Fixture for cases that drive LevelManager inside a real fight scene: a case loads a scene
// number, calls a button's method, then reads back what the player would see (active objects,
// label texts) and what was kept (prefs, ads shown, the pending load). The engine member stays
// empty until a case fills it, so the helpers below need open() or an explicit assignment first.
class Navigation : public ::testing::Test {
 protected:
  // The one zero-length frame runs start-up without using up any timer. Each call replaces the
  // engine, so a reference returned by an earlier call must not be used again.
  LevelManager& open(int n) {
    engine = test::fights_everywhere();
    engine->load_now(n);
    test::run_frames(*engine, 1, 0.0);
    return *engine->scene()->find_component<LevelManager>();
  }
  // Looks up with find_any because the object asked about may be hidden. The result is
  // dereferenced unchecked, so the name has to exist in the scene.
  bool shown(const char* name) const { return engine->scene()->find_any(name)->active(); }
  std::string unlock_text() const { return engine->scene()->find_any("UnlockText")->get<eng::Text>()->text; }
  int pref(const char* key) const { return engine->prefs().get_int(key); }

  std::unique_ptr<eng::Engine> engine;
};

// The label counts rounds from scene 3, so scene 3 reads R1, 7 reads R5 and 12 reads R10.
TEST_F(Navigation, LabelsTheRoundAndPublishesTheSceneAtCreation) {
  for (int n : {3, 7, 12}) {
    engine = test::fights_everywhere();
    engine->load_now(n);  // creation only: no start-up has run yet
    EXPECT_EQ(LevelManager::ActiveSceneNo.get(), n);
    EXPECT_EQ(engine->scene()->find("LevelNo")->get<eng::Text>()->text, "R" + std::to_string(n - 2));
  }
}

TEST_F(Navigation, HidesTheLoadingPictureAtStartUp) {
  open(4);
  EXPECT_FALSE(shown("loading"));
}

// The two flags are the saved unlock prefs before the load, 0 for locked and 1 for unlocked.
struct PanelCase {
  int scene;
  int active_SW, active_Mirage;
  bool shown;
};
class UnlockPanel : public Navigation, public ::testing::WithParamInterface<PanelCase> {};

// The panel is decided during load_now, with no frame run, so the prefs are written before it.
// That is why open() is not used here: it would build its own engine and load at once.
TEST_P(UnlockPanel, ShowsOnlyInTheFirstRoundOfALockedOpponent) {
  const PanelCase& c = GetParam();
  engine = test::fights_everywhere();
  engine->prefs().set_int("ActiveSW", c.active_SW);
  engine->prefs().set_int("ActiveMirage", c.active_Mirage);
  engine->load_now(c.scene);
  EXPECT_EQ(shown("UNLOCKBOXERPANEL"), c.shown);
  // Having the panel and showing it are separate. Scene 7 has one that stays hidden, while in
  // scene 5 unlock_panel() is null although shown() still finds an object of that name.
  EXPECT_EQ(engine->scene()->find_component<LevelManager>()->unlock_panel() != nullptr, c.scene >= 6);
}

// Each flag counts only in its own opponent's first round: scene 6 still shows the panel with only
// Mirage unlocked, and scene 10 with only SW unlocked.
INSTANTIATE_TEST_SUITE_P(Rules, UnlockPanel,
                         ::testing::Values(PanelCase{5, 0, 0, false}, PanelCase{6, 0, 0, true},
                                           PanelCase{6, 1, 0, false}, PanelCase{6, 0, 1, true},
                                           PanelCase{7, 0, 0, false}, PanelCase{9, 0, 0, false},
                                           PanelCase{10, 0, 0, true}, PanelCase{10, 0, 1, false},
                                           PanelCase{10, 1, 0, true}, PanelCase{11, 0, 0, false},
                                           PanelCase{12, 0, 0, false}),
                         [](const auto& info) {
                           // Test names must be unique within a suite, and scenes 6 and 10 come up
                           // three times each, so the flags go into the name as well.
                           const PanelCase& c = info.param;
                           return test::case_name("scene", c.scene, test::flag(c.active_SW, "SW"),
                                                  test::flag(c.active_Mirage, "Mirage"));
                         });

// mirage selects both the pref key and the method called. The _after fields are read straight
// after the call, with no frame between.
struct BuyCase {
  int scene;
  bool mirage;
  int balance, already;
  int balance_after, unlocked_after;
  bool panel_after;
};
class Purchase : public Navigation, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(Purchase, ChargesOnlyALockedOpponentWithEnoughCash) {
  const BuyCase& c = GetParam();
  const char* key = c.mirage ? "ActiveMirage" : "ActiveSW";
  engine = test::fights_everywhere();
  engine->prefs().set_int("LevelCashPref", c.balance);
  engine->prefs().set_int(key, c.already);
  engine->load_now(c.scene);
  test::run_frames(*engine, 1, 0.0);
  LevelManager& lm = *engine->scene()->find_component<LevelManager>();
  // Read before the purchase, since a refusal overwrites the text and a sale must leave it as it
  // was.
  const std::string offer_before = unlock_text();
  if (c.mirage)
    lm.UnlockMirageRoboBoxer();
  else
    lm.BuyRoboBoxer();
  EXPECT_EQ(pref("LevelCashPref"), c.balance_after);
  EXPECT_EQ(pref(key), c.unlocked_after);
  EXPECT_EQ(shown("UNLOCKBOXERPANEL"), c.panel_after);
  // An unchanged balance counts as refused, and that includes an opponent already unlocked: 10000
  // with the flag at 1 stays 10000 and still gets the low-cash text.
  const bool refused = c.balance_after == c.balance;
  EXPECT_EQ(unlock_text(), refused ? "YOU'RE LOW ON CASH CHAMP!" : offer_before);
}

// The prices are met exactly and missed by one: 6000 leaves 0, 5999 is refused, and likewise 24000
// and 23999. The last case buys SW from scene 4, where no panel is showing, and 7000 - 6000 leaves
// 1000.
INSTANTIATE_TEST_SUITE_P(Prices, Purchase,
                         ::testing::Values(BuyCase{6, false, 6000, 0, 0, 1, false},
                                           BuyCase{6, false, 5999, 0, 5999, 0, true},
                                           BuyCase{6, false, 10000, 1, 10000, 1, false},
                                           BuyCase{10, true, 24000, 0, 0, 1, false},
                                           BuyCase{10, true, 23999, 0, 23999, 0, true},
                                           BuyCase{10, true, 30000, 1, 30000, 1, false},
                                           BuyCase{4, false, 7000, 0, 1000, 1, false}),
                         [](const auto& info) {
                           const BuyCase& c = info.param;
                           return test::case_name("scene", c.scene, c.balance, "dollars",
                                                  test::flag(c.already, "unlocked"));
                         });

// The second press comes at 0.9 s, so the first message would have run out at 1.0 s. At 1.8 s the
// text is still there because the press restarted the second, and at 2.0 s, 1.1 s after that
// press, the offer is back.
TEST_F(Navigation, ARefusedPurchaseShowsTheOfferAfterOneSecond) {
  engine = test::fights_everywhere();
  engine->prefs().set_int("LevelCashPref", 5999);
  engine->load_now(6);
  test::run_frames(*engine, 1, 0.0);
  LevelManager& lm = *engine->scene()->find_component<LevelManager>();
  lm.BuyRoboBoxer();
  test::run_seconds(*engine, 0.9);
  EXPECT_EQ(unlock_text(), "YOU'RE LOW ON CASH CHAMP!");
  lm.BuyRoboBoxer();  // restarts the message
  test::run_seconds(*engine, 0.9);
  EXPECT_EQ(unlock_text(), "YOU'RE LOW ON CASH CHAMP!");
  test::run_seconds(*engine, 0.2);
  EXPECT_EQ(unlock_text(), "HEY CHAMP ! PAY UP 6000$ TO UNLOCK\n FIGHT WITH NEW ROBO BOXER, CLICK \nHERE");
  EXPECT_EQ(pref("LevelCashPref"), 5999);
}

TEST_F(Navigation, MiragesOfferNamesItsPrice) {
  open(10).UnlockMirageRoboBoxer();
  // Longer than the one second a refusal stays up, so the text read is the offer.
  test::run_seconds(*engine, 1.1);
  EXPECT_EQ(unlock_text(), "HEY CHAMP ! PAY UP 24000$ TO UNLOCK\n FIGHT WITH NEW ROBO BOXER, CLICK \nHERE");
}

// The last two fields are how many ads of each kind the single call shows, counted from a fresh
// engine.
struct RequestCase {
  int scene;
  void (LevelManager::*op)();
  int requested;
  bool loading_shown;
  int interstitials, rewarded;
};
class SceneRequest : public Navigation, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(SceneRequest, AsksForTheAdThenTheScene) {
  const RequestCase& c = GetParam();
  LevelManager& lm = open(c.scene);
  LevelManager::ActiveSceneNo = 0;  // each request takes the number afresh
  (lm.*c.op)();
  // The call only leaves a request; the scene changes in the frame run below. The loading picture
  // belongs to the old scene, so it is checked before that frame.
  EXPECT_EQ(engine->pending_load(), c.requested);
  EXPECT_EQ(shown("loading"), c.loading_shown);
  EXPECT_EQ(engine->ads().interstitials_shown(), c.interstitials);
  EXPECT_EQ(engine->ads().rewarded_shown(), c.rewarded);
  test::run_frames(*engine, 1);
  EXPECT_EQ(engine->active_scene_number(), c.requested);
}

// The edges are scene 12, whose next is 13, and scene 1, whose previous is itself: there the
// request stays at 1, no loading picture shows, and an interstitial comes on top of the rewarded
// video.
INSTANTIATE_TEST_SUITE_P(
    Panels, SceneRequest,
    ::testing::Values(RequestCase{7, &LevelManager::replay, 7, false, 1, 0},
                      RequestCase{5, &LevelManager::nextLevel, 6, false, 0, 1},
                      RequestCase{12, &LevelManager::nextLevel, 13, false, 0, 1},
                      RequestCase{3, &LevelManager::previousLevel, 2, true, 0, 1},
                      RequestCase{1, &LevelManager::previousLevel, 1, false, 1, 1},
                      RequestCase{9, &LevelManager::HomeMenuLevel, 0, true, 0, 1}),
    [](const auto& info) { return test::case_name("scene", info.param.scene, "to", info.param.requested); });

// Scene 5 is round three. The new scene's own LevelManager publishes 6 when it is created, and the
// panel shows because a fresh save has SW locked.
TEST_F(Navigation, NextRoundFromRoundThreeOpensSWsUnlockPanel) {
  open(5).nextLevel();
  test::run_frames(*engine, 1);
  EXPECT_EQ(engine->active_scene_number(), 6);
  EXPECT_TRUE(shown("UNLOCKBOXERPANEL"));
  EXPECT_EQ(LevelManager::ActiveSceneNo.get(), 6);
}

// The unlock panel is a wall: a finger on the punch button meets the panel until
// SW is bought, and the panel's own buttons stay within reach.
TEST_F(Navigation, TheLockedPanelKeepsThePunchOutOfReachUntilSWIsBought) {
  LevelManager& lm = open(6);
  eng::Scene& scene = *engine->scene();
  auto& punch = *scene.find("R_punch")->get<eng::Button>();
  const eng::Rect r = punch.rect();
  const glm::vec2 centre = (r.min + r.max) * 0.5f;
  ASSERT_TRUE(shown("UNLOCKBOXERPANEL"));
  // The punch button lies under this point, yet no button is returned: the panel swallows the
  // touch instead of letting it through.
  EXPECT_EQ(eng::hit_test(scene, centre), nullptr);
  EXPECT_FALSE(eng::reachable(scene, punch));
  for (const char* name : {"UnlockBuy", "UnlockVideo", "UnlockHome"})
    EXPECT_TRUE(eng::reachable(scene, *scene.find_any(name)->get<eng::Button>())) << name;
  EXPECT_EQ(lm.unlock_price(), 6000);

  // Set after the scene has loaded, so the purchase has to read the balance when pressed, not keep
  // one from the load.
  engine->prefs().set_int("LevelCashPref", 6000);
  lm.BuyRoboBoxer();
  EXPECT_FALSE(shown("UNLOCKBOXERPANEL"));
  // Hiding the panel is enough to free the button: the same point hits it with no frame in
  // between.
  EXPECT_EQ(eng::hit_test(scene, centre), &punch);
  EXPECT_EQ(pref("LevelCashPref"), 0);
}

// A completed video pays 100, taking 250 to 350; one that ends with a false outcome leaves 350
// alone.
TEST_F(Navigation, TheRewardVideoPaysOnlyWhenCompleted) {
  LevelManager& lm = open(4);
  engine->prefs().set_int("LevelCashPref", 250);
  lm.L4WatchVidL8();
  test::run_frames(*engine, 1);
  EXPECT_EQ(pref("LevelCashPref"), 350);
  engine->ads().set_headless_outcome(false);
  // Looked up again instead of using lm, so the case does not depend on the scene having outlived
  // the frame.
  engine->scene()->find_component<LevelManager>()->L4WatchVidL8();
  test::run_frames(*engine, 1);
  EXPECT_EQ(pref("LevelCashPref"), 350);
}

// 100 added to INT_MAX - 50 would pass the top by 50, and signed overflow is undefined, so the sum
// has to be capped before it is stored.
TEST_F(Navigation, TheRewardVideoHoldsTheBalanceAtTheTopOfItsRange) {
  LevelManager& lm = open(4);
  engine->prefs().set_int("LevelCashPref", INT_MAX - 50);
  lm.L4WatchVidL8();
  test::run_frames(*engine, 1);
  EXPECT_EQ(pref("LevelCashPref"), INT_MAX);
}

// QUIT is pressed on the pause panel: the wait is real time, whatever the scale.
TEST_F(Navigation, QuittingWaitsOneAndAHalfSecondsOfRealTime) {
  // A wait in scaled time would never end at scale 0 and would take 3 s at 0.5. Checking at 1.4 s
  // and 1.6 s brackets the 1.5 s, and open() gives each pass a fresh engine, so the ad count
  // starts from zero.
  for (float scale : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(scale);
    LevelManager& lm = open(4);
    engine->clock().set_scale(scale, "test");
    lm.QuitGame();
    EXPECT_TRUE(shown("loading"));
    test::run_seconds(*engine, 1.4);
    EXPECT_FALSE(engine->app().quit_requested());
    test::run_seconds(*engine, 0.2);
    EXPECT_TRUE(engine->app().quit_requested());
    EXPECT_EQ(engine->ads().interstitials_shown(), 1);
  }
}

// The purchase leaves 6050 - 6000 = 50. Loading scene 6 a second time shows that the unlock is
// read back from the prefs, not just that the panel was hidden.
TEST(NavigationConsole, TheUnlockPanelThroughItsButtons) {
  auto engine = test::game_engine();
  test::expect_answers(*engine, {
      {"set pref.LevelCashPref 6050", "ok"},
      {"scene 6", "ok"},
      {"frames 1", "ok"},
      {"shown UNLOCKBOXERPANEL", "true"},
      {"text LevelNo", "R4"},
      {"press UnlockBuy", "ok"},
      {"release UnlockBuy", "ignored"},  // its panel is gone
      {"shown UNLOCKBOXERPANEL", "false"},
      {"get pref.LevelCashPref", "50"},
      {"get pref.ActiveSW", "1"},
      {"scene 6", "ok"},
      {"shown UNLOCKBOXERPANEL", "false"},
  });
}

}  // namespace
