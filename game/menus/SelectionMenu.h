#pragma once
// The selection scene: the player's robot, then the three opponents one at a time
// with their specifications, the round panels, the purchase panels of SW and Mirage,
// and the balance. One per selection scene.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/services/static_value.h"
#include "game/rounds.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace game {

class SelectionMenu : public eng::Component {
 public:
  std::string_view class_name() const override { return "SelectionMenu"; }
  const eng::OperationTable& operations() const override;

  /// The opponent on show: 0 Optimus, 1 SW, 2 Mirage.
  static inline eng::Static<int> RoboNo{"SelectionMenu.RoboNo", 0};

  // ---- Fields the scene supplies ----
  eng::GameObject* MyRobot = nullptr;
  eng::GameObject* PlayerPanel = nullptr;
  eng::GameObject* OppoPanel = nullptr;
  eng::GameObject* OppParent = nullptr;
  std::array<eng::GameObject*, 3> OppRobo{};
  eng::GameObject* SpecParentPenal = nullptr;
  std::array<eng::GameObject*, 3> SpecsPenal{};
  eng::Button* oppBackBtn = nullptr;
  eng::GameObject* Backbtn = nullptr;
  eng::GameObject* Nextbtn = nullptr;
  eng::GameObject* LevelsParent = nullptr;
  std::array<eng::GameObject*, 3> LevelsPanel{};
  /// Lock overlays of each opponent's round panel; a win hides the first ones.
  std::vector<eng::GameObject*> UOR, USWR, UMR;
  eng::GameObject* BuyCoinsObjSW = nullptr;
  eng::GameObject* BuyCoinsObjMirage = nullptr;
  eng::Text* SWNotEnoughCashText = nullptr;
  eng::Text* MirageNotEnoughCashText = nullptr;
  eng::Text* SuccessfullyUnlocked = nullptr;
  eng::Text* COINS = nullptr;
  eng::GameObject* LoadingImage = nullptr;

  void on_start() override;
  void on_frame() override;

  // ---- Button handlers ----
  void PlayerSelBtn();
  void OppBackDown();
  void NextBtn();
  void BackBtn();
  void ActivateOppRobot(int n);
  void OppLevelPanelActive();
  void OPPRoundBackbtn();
  void BuyRobotSWBtn();
  void BuyRobotMirageBtn();
  void WatchVidPlayerSelection();
  void LoadScene(int n);
  void loadscencee();

 private:
  /// One opponent that is bought before it is fought: its row of the opponents'
  /// table (index in OppRobo and LevelsPanel, unlock key, price) and its panel here.
  struct LockedOpponent {
    Opponent who;
    eng::GameObject* SelectionMenu::*purchase_panel;
    eng::Text* SelectionMenu::*message;
  };
  static const LockedOpponent kSW, kMirage;

  /// The opponents and their controls, or the player's robot and its controls.
  void show_view(bool opponents);
  void open_round_panel(int index);
  void open_locked(const LockedOpponent& opp);
  void buy(const LockedOpponent& opp);
  void hide_overlays(std::vector<eng::GameObject*>& overlays, const char* counter_key, const char* field_name);
  void show_only(std::array<eng::GameObject*, 3>& objects, int index, const char* field_name);
  /// The price or "UNLOCKED" of the opponent on show; none for an unknown number.
  std::optional<std::string> status_text() const;
  int balance() const;

  eng::Sequence lockedBoxerCR(eng::Text* texxt);
};

}  // namespace game
