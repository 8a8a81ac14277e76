#pragma once
// The main menu's buttons: play, rate, and quit behind a confirmation panel. Its
// start-up starts the advertising service, every time the menu opens.

#include <string>

#include "engine/scene/component.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

namespace game {

class MainMenuManagerScript : public eng::Component {
 public:
  std::string_view class_name() const override { return "MainMenuManagerScript"; }
  const eng::OperationTable& operations() const override;

  // ---- Fields the scene supplies ----
  eng::Image* loadingImage = nullptr;
  eng::GameObject* YesNoPanel = nullptr;  ///< the quit confirmation
  eng::GameObject* QuitButton = nullptr;  ///< hidden while the confirmation is open

  void on_start() override;

  // ---- Button handlers ----
  void SelectPlayerScene();
  void YesNoFunc();
  void No();
  void QuitGame();
  void MainMenu();
  void RateUs(const std::string& RateusURL);
};

}  // namespace game
