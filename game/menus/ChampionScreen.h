#pragma once
// The champion scene's screen: the campaign's figures, HOME and PLAY AGAIN, and the
// win music. It reads the saved progress and the campaign's figures and writes neither.

#include "engine/scene/component.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace game {

class ChampionScreen : public eng::Component {
 public:
  std::string_view class_name() const override { return "ChampionScreen"; }
  const eng::OperationTable& operations() const override;

  // ---- Fields the scene supplies ----
  eng::Text* RoundsWonText = nullptr;
  eng::Text* CashEarnedText = nullptr;
  eng::Text* MovesUsedText = nullptr;
  eng::GameObject* loadingImage = nullptr;

  void on_start() override;

  // ---- Button handlers ----
  void HomeMenu();
  void PlayAgain();
};

}  // namespace game
