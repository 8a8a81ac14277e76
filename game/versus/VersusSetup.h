#pragma once
// The main menu's versus panel: player 1 on robot A in its own look, player 2 on any
// unlocked opponent, the arena of any unlocked round, best of 1, 3 or 5; FIGHT! starts
// the set. The choices start as the last set's (the set's statics), each moved on to
// the nearest one open to the player.

#include "engine/scene/component.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace game::versus {

class VersusSetup : public eng::Component {
 public:
  std::string_view class_name() const override { return "VersusSetup"; }
  const eng::OperationTable& operations() const override;

  // ---- Fields the scene supplies ----
  eng::GameObject* Panel = nullptr;
  eng::Text* RobotText = nullptr;   ///< player 2's robot
  eng::Text* ArenaText = nullptr;   ///< "ROUND 4 · SW"
  eng::Button* BestOf = nullptr;    ///< "BEST OF 3", a press the next length

  void on_start() override;

  void OpenVersus();
  void CloseVersus();
  void VersusRobotDown();
  void VersusRobotUp();
  void VersusArenaDown();
  void VersusArenaUp();
  /// Best of 1, 3, 5, then 1 again.
  void VersusBestOf();
  /// FIGHT!: the set begins in its first round.
  void StartVersus();

 private:
  void step_robot(int by);
  void step_arena(int by);
  void refresh();
  int robot_ = 0;
  int arena_ = 0;
  int best_of_ = 3;
};

}  // namespace game::versus
