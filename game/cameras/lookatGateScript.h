#pragma once
// Turns its object towards `LookatPt` once the last robot is through the door.

#include "engine/scene/component.h"

namespace game {

class lookatGateScript : public eng::Component {
 public:
  std::string_view class_name() const override { return "lookatGateScript"; }

  eng::GameObject* LookatPt = nullptr;

  void on_frame() override;
};

}  // namespace game
