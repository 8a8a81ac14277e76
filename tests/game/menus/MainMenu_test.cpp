// The main menu and its consent panel: the advertising service started, play, rate,
// the quit confirmation, and a consent given once and kept.
#include <gtest/gtest.h>

#include <sstream>

#include "app/console.h"
#include "game/menus/ApplicationManager.h"
#include "game/menus/MainMenuManagerScript.h"
#include "game/menus/MainscreenManager.h"
#include "game/save/progress_keys.h"
#include "game/scenes/builders.h"
#include "tests/game/menus/menu_scene.h"
#include "tests/support/temp_dir.h"

namespace {

using game::MainMenuManagerScript;
using game::MainscreenManager;
namespace keys = game::keys;
// The console script in QuitEndsTheConsoleCleanly writes this scene as a literal 0, so a
// renumbering has to change both.
constexpr int kScene = game::scene_no::kMainMenu;

// Adds shorthands for the two components this scene carries, the menu and the consent panel.
// Operations are called by their name as a string, so a misspelt one shows up only when the test
// runs.
class MainMenu : public test::MenuScene {
 protected:
  void menu(const char* op, eng::OpArg arg = {}) { call<MainMenuManagerScript>(op, std::move(arg)); }
  void consent(const char* op) { call<MainscreenManager>(op); }
};

// The visit number doubles as the saved Once flag, covering a first run and a later one. The
// engine is rebuilt each time so that the service starts out uninitialised.
TEST_F(MainMenu, StartsTheAdvertisingServiceEveryTime) {
  for (int visit = 0; visit < 2; ++visit) {
    engine = test::game_engine();
    EXPECT_FALSE(engine->ads().initialised());
    open(kScene, {{keys::Once, visit}});
    EXPECT_TRUE(engine->ads().initialised()) << visit;
  }
}

TEST_F(MainMenu, PlayShowsTheLoadingPictureAndOpensTheSelection) {
  open(kScene);
  EXPECT_FALSE(on("loadingImage"));
  menu("SelectPlayerScene");
  EXPECT_TRUE(on("loadingImage"));
  test::run_frames(*engine, 1);
  EXPECT_EQ(engine->active_scene_number(), game::scene_no::kPlayerSelection);
  EXPECT_EQ(engine->scene()->name(), "PlayerSelection");
}

TEST_F(MainMenu, RateOpensOnlyWebAddresses) {
  // With Once at 1 the consent panel stays closed, leaving the plain menu.
  open(kScene, {{keys::Once, 1}});
  obj("RateButton").get<eng::Button>()->press();
  ASSERT_EQ(engine->app().opened().size(), 1u);
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(engine->app().opened()[0].rfind("https://", 0), 0u);
  menu("RateUs", std::string("file:///etc/passwd"));
  // The count is still 1: a refused address is logged but never recorded as opened.
  EXPECT_EQ(engine->app().opened().size(), 1u);
  EXPECT_TRUE(engine->log().contains("refused to open address: file:///etc/passwd"));
}

TEST_F(MainMenu, NoAfterYesNoFuncRestoresTheMenu) {
  open(kScene, {{keys::Once, 1}});
  // Counted relative to this point, so a video shown while the menu opened would not upset the
  // check.
  const int videos = engine->ads().rewarded_shown();
  menu("YesNoFunc");
  EXPECT_TRUE(on("YesNoPanel"));
  EXPECT_FALSE(on("QuitButton"));
  EXPECT_EQ(engine->ads().rewarded_shown(), videos + 1);
  menu("No");
  EXPECT_FALSE(on("YesNoPanel"));
  EXPECT_TRUE(on("QuitButton"));
  EXPECT_FALSE(engine->app().quit_requested());
}

TEST_F(MainMenu, HomeAsksForSceneZero) {
  open(kScene, {{keys::Once, 1}});
  menu("MainMenu");
  EXPECT_EQ(engine->pending_load(), kScene);
}

// All three ways of confirming must end the console alike. Six commands go in and four answers
// come out, since the confirmation is the fourth and the get and frames after it are never run.
TEST_F(MainMenu, QuitEndsTheConsoleCleanly) {
  for (const char* confirm : {"press YesButton", "call MainMenuManagerScript QuitGame", "call ApplicationManager Quit"}) {
    engine = test::game_engine();
    app::Console console(*engine);
    std::istringstream in(std::string("scene 0\nframes 1\npress QuitButton\n") + confirm +
                          "\nget scene.active\nframes 5\n");
    std::ostringstream out;
    EXPECT_EQ(console.run_stream(in, out), 0);
    EXPECT_EQ(out.str(), "ok\nok\nok\nok\n") << confirm;  // nothing read after the quit
    EXPECT_TRUE(console.finished());
  }
}

// Once and once are two separate keys that differ only in case: accepting sets the first and
// leaves the second at 0.
TEST_F(MainMenu, ConsentPanelShowsOnTheFirstRunOnly) {
  test::TempDir dir;
  const std::string save = dir.file("prefs.sqlite3");
  engine = test::game_engine_on_save(save);
  open(kScene);
  EXPECT_TRUE(on("Panel"));
  consent("Iaccept");
  obj("okgreenbtn").get<eng::Button>()->press();
  EXPECT_FALSE(on("Panel"));
  EXPECT_EQ(pref(keys::Once), 1);
  EXPECT_EQ(pref(keys::once), 0);  // the first-run entrance is still to come
  EXPECT_TRUE(engine->ads().consent_set());
  EXPECT_TRUE(engine->ads().consent());

  // An assignment alone would build the new engine before destroying the old one, and both would
  // hold the save at once.
  engine.reset();  // one copy of the game at a time on a save
  engine = test::game_engine_on_save(save);
  open(kScene);
  EXPECT_FALSE(on("Panel"));
  EXPECT_TRUE(engine->ads().consent());
}

// Pressing OK without accepting must not turn a stored refusal into a consent, yet it still closes
// the panel and marks the question as answered.
TEST_F(MainMenu, OkKeepsAConsentTheServiceAlreadyHolds) {
  engine->ads().set_consent(false);
  open(kScene);
  consent("okbttn");
  EXPECT_TRUE(engine->ads().consent_set());
  EXPECT_FALSE(engine->ads().consent());
  EXPECT_EQ(pref(keys::Once), 1);
  EXPECT_FALSE(on("Panel"));
}

TEST_F(MainMenu, TickBoxTogglesAndNeverHidesTheGreyOk) {
  open(kScene);
  auto& c = component<MainscreenManager>();
  ASSERT_FALSE(c.once);
  // Hidden first so the presses have something to prove: IAcept must come back with the first
  // press, while the grey OK must stay hidden until the box is unticked.
  obj("okgraybtn").hide();
  obj("IAcept").hide();
  struct After {
    bool once, tick, green, grey;
  };
  // Tick, untick, tick. The second press shows the grey OK and the third leaves it showing beside
  // the green one, which is why the last row differs from the first.
  const After uses[] = {{true, true, true, false}, {false, false, false, true}, {true, true, true, true}};
  for (const After& a : uses) {
    obj("TickBox").get<eng::Button>()->press();
    SCOPED_TRACE(a.once);
    EXPECT_EQ(c.once, a.once);
    EXPECT_EQ(on("Icepttick"), a.tick);
    EXPECT_EQ(on("okgreenbtn"), a.green);
    EXPECT_EQ(on("okgraybtn"), a.grey);
    EXPECT_TRUE(on("IAcept"));
  }
}

TEST_F(MainMenu, EveryFieldHoldsAnObjectNamedAfterIt) {
  open(kScene);
  auto& m = component<MainMenuManagerScript>();
  auto& c = component<MainscreenManager>();
  // loadingImage is a component, so its object is taken through a null check; a missing reference
  // then fails the assertion below with its name instead of crashing here.
  const std::pair<eng::GameObject*, const char*> fields[] = {
      {m.loadingImage ? &m.loadingImage->object() : nullptr, "loadingImage"},
      {m.YesNoPanel, "YesNoPanel"},
      {m.QuitButton, "QuitButton"},
      {c.Panel, "Panel"},
      {c.IAcept, "IAcept"},
      {c.Icepttick, "Icepttick"},
      {c.okgreenbtn, "okgreenbtn"},
      {c.okgraybtn, "okgraybtn"}};
  for (const auto& [o, name] : fields) {
    ASSERT_NE(o, nullptr) << name;
    EXPECT_EQ(o->name(), name);
  }
  EXPECT_TRUE(obj("okgraybtn").get<eng::Button>()->on_press.empty());  // the greyed OK does nothing
  EXPECT_EQ(text("Title"), "RINGBOTS");
  for (const std::string& line : engine->log().history())
    EXPECT_EQ(line.find(": no "), std::string::npos) << line;  // no reference left out
}

}  // namespace
