#pragma once
// Spins its object about its own z axis by a fixed 5 degrees every physics step.

#include "engine/scene/component.h"

namespace game {

class rotateOuterCircle : public eng::Component {
 public:
  std::string_view class_name() const override { return "rotateOuterCircle"; }
  void on_physics_step() override;
};

}  // namespace game
