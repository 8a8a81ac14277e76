#pragma once
// The fights' orbit camera, off until a special move or the end of the fight turns
// it on; it circles "Tracking point" without turning to it first.

#include "engine/scene/component.h"

namespace game {

class Main_L1_CircleAround : public eng::Component {
 public:
  std::string_view class_name() const override { return "Main_L1_CircleAround"; }

  eng::GameObject* pivot = nullptr;  ///< replaced at creation by "Tracking point"
  float Rot_Speed = 20.0f;           ///< degrees per second; negative turns the other way

  void on_create() override;
  void on_frame() override;
};

}  // namespace game
