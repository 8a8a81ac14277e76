// A whole game through the console on one save file: the menu, consent, the
// selection, the first round by way of the entrance, and a second run of the game.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/console.h"
#include "tests/game/menus/menu_scene.h"
#include "tests/support/temp_dir.h"

namespace {

using Script = std::vector<std::pair<const char*, const char*>>;  // command, answer

// The script runs in order on one console, so each line builds on the state left by those above
// it. A mismatch is reported and the script goes on, so one wrong answer can cause several later
// ones; start from the first command printed.
void play(eng::Engine& engine, const Script& script) {
  app::Console console(engine);
  for (const auto& [command, answer] : script) EXPECT_EQ(console.run(command), answer) << command;
}

// The two engines share nothing but the save file, so what the second run no longer asks for must
// have been read back from it.
TEST(WholeGame, FromTheMenuToTheFirstRoundAndBackNextRun) {
  test::TempDir dir;
  // Declared before both engines, the directory is destroyed after them, so the path outlives
  // every use of it.
  const std::string save = dir.file("prefs.sqlite3");

  auto first = test::game_engine_on_save(save);
  // A press that changes scene takes effect in a later frame, so "frames" must stand between the
  // press and the check of scene.active. The win must move three things together: UOR goes to 1,
  // which moves the shown marker from UOR[0] to UOR[1], and the balance goes from 0$ to 1000$. The
  // preferences pref.Once and pref.once are read at different points, after consent and after the
  // entrance, so keep their spelling.
  play(*first, {
                   {"scene 0", "ok"},
                   {"frames 1", "ok"},
                   {"shown Panel", "true"},
                   {"press okgreenbtn", "ignored"},  // the box is not ticked yet
                   {"press TickBox", "ok"},
                   {"press okgreenbtn", "ok"},
                   {"shown Panel", "false"},
                   {"get pref.Once", "1"},
                   {"press PlayButton", "ok"},
                   {"shown loadingImage", "true"},
                   {"frames 1", "ok"},
                   {"get scene.active", "1"},
                   {"frames 1", "ok"},
                   {"text COINS", "0$"},
                   {"press PlayerSelBtn", "ok"},
                   {"frames 1", "ok"},
                   {"text SuccessfullyUnlocked", "UNLOCKED"},
                   {"get SelectionMenu.RoboNo", "0"},
                   {"press SelectOppBtn", "ok"},
                   {"shown LevelsPanel[0]", "true"},
                   {"shown UOR[0]", "true"},
                   {"press Round1", "ok"},
                   {"frames 1", "ok"},
                   {"get scene.active", "2"},  // the first time by way of the entrance
                   {"get pref.once", "1"},
                   {"scene 1", "ok"},
                   {"frames 1", "ok"},
                   {"press PlayerSelBtn", "ok"},
                   {"press SelectOppBtn", "ok"},
                   {"press Round1", "ok"},
                   {"frames 1", "ok"},
                   {"get scene.active", "3"},
                   // Win round 1 and go home.
                   {"frames 2", "ok"},
                   {"set lookatMe_B.health_B 0", "ok"},
                   {"frames 1", "ok"},
                   {"shown WinPanel", "true"},
                   {"get pref.UOR", "1"},
                   {"press WinHome", "ok"},
                   {"frames 1", "ok"},
                   {"get scene.active", "0"},
                   // The selection scene shows the progress and the new balance.
                   {"frames 1", "ok"},
                   {"press PlayButton", "ok"},
                   {"frames 2", "ok"},
                   {"press PlayerSelBtn", "ok"},
                   {"press SelectOppBtn", "ok"},
                   {"shown UOR[0]", "false"},
                   {"shown UOR[1]", "true"},
                   {"get pref.LevelCashPref", "1000"},
                   {"text COINS", "1000$"},
               });
  // The first engine must be gone before the second opens the same file; otherwise this would not
  // be a restart, and values held only in memory could go unnoticed.
  first.reset();

  auto second = test::game_engine_on_save(save);
  // Consent is remembered, so Panel stays hidden with no tick needed. Round1 now leads straight to
  // scene 3, where its first press in the earlier run led to scene 2.
  play(*second, {
                    {"scene 0", "ok"},
                    {"frames 1", "ok"},
                    {"shown Panel", "false"},
                    {"press PlayButton", "ok"},
                    {"frames 2", "ok"},
                    {"press PlayerSelBtn", "ok"},
                    {"press SelectOppBtn", "ok"},
                    {"press Round1", "ok"},
                    {"frames 1", "ok"},
                    {"get scene.active", "3"},
                });
}

}  // namespace
