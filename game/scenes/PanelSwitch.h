#pragma once
// Lets a button close the panel this sits on, where closing it needs nothing else:
// the back buttons of the selection scene's purchase panels.

#include "engine/scene/component.h"

namespace game::scenes {

class PanelSwitch : public eng::Component {
 public:
  std::string_view class_name() const override { return "PanelSwitch"; }
  const eng::OperationTable& operations() const override {
    static const eng::OperationTable table{eng::op("Hide", &PanelSwitch::Hide)};
    return table;
  }

  void Hide() { object().hide(); }
};

}  // namespace game::scenes
