/*
 * Offers one operation that asks the application to quit directly, without the ad and the 1.5 s
 * wait of LevelManager's QuitGame.
 */
#include "game/menus/ApplicationManager.h"

#include "engine/engine.h"

namespace game {

const eng::OperationTable& ApplicationManager::operations() const {
  static const eng::OperationTable table{eng::op("Quit", &ApplicationManager::Quit)};
  return table;
}

void ApplicationManager::Quit() { engine().app().quit(); }

}  // namespace game
