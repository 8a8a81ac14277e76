#pragma once
// Lets a button open or close the panel this sits on, where that needs nothing else:
// the back buttons of the selection scene's purchase panels, the fight's pause panel.

#include "engine/scene/component.h"

namespace game::scenes {

class PanelSwitch : public eng::Component {
 public:
  std::string_view class_name() const override { return "PanelSwitch"; }
  const eng::OperationTable& operations() const override {
    static const eng::OperationTable table{eng::op("Show", &PanelSwitch::Show),
                                           eng::op("Hide", &PanelSwitch::Hide)};
    return table;
  }

  void Show() { object().show(); }
  void Hide() { object().hide(); }
};

}  // namespace game::scenes
