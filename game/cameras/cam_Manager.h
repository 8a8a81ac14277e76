#pragma once
// The fight camera's manager: full speed when the fight scene starts; once either
// robot's health is spent, half speed and the orbit camera round the robots.

#include "engine/scene/component.h"

namespace game {

class cam_Manager : public eng::Component {
 public:
  std::string_view class_name() const override { return "cam_Manager"; }
  void on_start() override;
  void on_frame() override;
};

}  // namespace game
