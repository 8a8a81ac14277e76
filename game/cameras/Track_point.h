#pragma once
// "Tracking point": the spot 3 units above the middle of the two robots that the
// fight cameras watch. Runs in the frame step, so the late follow camera sees this
// frame's spot.

#include "engine/scene/component.h"

namespace game {

class Track_point : public eng::Component {
 public:
  std::string_view class_name() const override { return "Track_point"; }

  void on_create() override;
  void on_frame() override;

 private:
  eng::GameObject* Robo_A = nullptr;
  eng::GameObject* Robo_B = nullptr;
};

}  // namespace game
