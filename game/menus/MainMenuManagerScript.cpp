/*
 * Answers the main menu's buttons by showing or hiding scene objects and by passing requests to
 * the engine, keeping no state besides the fields the scene supplies.
 */
#include "game/menus/MainMenuManagerScript.h"

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "game/rounds.h"
#include "game/shared/fields.h"

namespace game {

const eng::OperationTable& MainMenuManagerScript::operations() const {
  using M = MainMenuManagerScript;
  static const eng::OperationTable table{
      eng::op("SelectPlayerScene", &M::SelectPlayerScene),
      eng::op("YesNoFunc", &M::YesNoFunc),
      eng::op("No", &M::No),
      eng::op("QuitGame", &M::QuitGame),
      eng::op("MainMenu", &M::MainMenu),
      eng::op("RateUs", &M::RateUs),
  };
  return table;
}

void MainMenuManagerScript::on_start() { engine().ads().initialise(); }

void MainMenuManagerScript::SelectPlayerScene() {
  // The picture goes up before the request, so it is already showing when the change of scene
  // begins.
  set_shown(*this, loadingImage, true, "loadingImage");
  engine().request_load("PlayerSelection");
}

// Opens the quit confirmation: panel and button swap visibility, and No() swaps them back. The
// rewarded ad gets no callback, so nothing here learns whether it was watched.
void MainMenuManagerScript::YesNoFunc() {
  engine().ads().show_rewarded(nullptr);
  set_shown(*this, YesNoPanel, true, "YesNoPanel");
  set_shown(*this, QuitButton, false, "QuitButton");
}

void MainMenuManagerScript::No() {
  set_shown(*this, YesNoPanel, false, "YesNoPanel");
  set_shown(*this, QuitButton, true, "QuitButton");
}

void MainMenuManagerScript::QuitGame() { engine().app().quit(); }

void MainMenuManagerScript::MainMenu() { engine().request_load(scene_no::kMainMenu); }

// The application refuses anything but a web address.
void MainMenuManagerScript::RateUs(const std::string& RateusURL) { engine().app().open_url(RateusURL); }

}  // namespace game
