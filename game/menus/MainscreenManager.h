#pragma once
// The consent panel over the main menu on the first visit: a tick box and an OK
// button that hands the player's consent to the advertising service. Accepted once,
// it never shows again.

#include "engine/scene/component.h"

namespace eng {
class GameObject;
}

namespace game {

class MainscreenManager : public eng::Component {
 public:
  std::string_view class_name() const override { return "MainscreenManager"; }
  const eng::OperationTable& operations() const override;

  // ---- Fields the scene supplies ----
  eng::GameObject* Panel = nullptr;       ///< the consent panel
  eng::GameObject* IAcept = nullptr;      ///< the acceptance line
  eng::GameObject* Icepttick = nullptr;   ///< the tick mark
  eng::GameObject* okgreenbtn = nullptr;  ///< OK, usable look
  eng::GameObject* okgraybtn = nullptr;   ///< OK, greyed look
  bool once = false;                      ///< the tick box is ticked

  void on_start() override;

  // ---- Button handlers ----
  void Iaccept();
  void okbttn();
};

}  // namespace game
