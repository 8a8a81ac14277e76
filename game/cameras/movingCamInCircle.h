#pragma once
// A showcase camera that circles its pivot at a slow 10 degrees per second.

#include "engine/scene/component.h"

namespace game {

class movingCamInCircle : public eng::Component {
 public:
  std::string_view class_name() const override { return "movingCamInCircle"; }

  eng::GameObject* pivot = nullptr;

  void on_frame() override;
};

}  // namespace game
