#pragma once
// Shows and hides the object it sits on, for buttons that open and close a panel
// (the pause panel): the panel's own components stay out of the fight's code.

#include <string_view>

#include "engine/scene/component.h"

namespace game::scenes {

class PanelSwitch : public eng::Component {
 public:
  std::string_view class_name() const override { return "PanelSwitch"; }
  const eng::OperationTable& operations() const override;

  void Show();
  void Hide();
};

}  // namespace game::scenes
