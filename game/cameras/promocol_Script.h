#pragma once
// A promotional trigger: the robot tagged "A" that walks into it jumps.

#include "engine/scene/component.h"

namespace game {

class promocol_Script : public eng::Component {
 public:
  std::string_view class_name() const override { return "promocol_Script"; }
  void on_trigger_enter(eng::Volume& other) override;
};

}  // namespace game
