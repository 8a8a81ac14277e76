#pragma once
// The entrance camera's orbit. It waits for the robot to land, then takes the camera
// over from ForePlayCam, shows the bell and circles the ring.

#include "engine/scene/component.h"

namespace eng {
class Button;
}

namespace game {

class Main_CircleAroundScript : public eng::Component {
 public:
  std::string_view class_name() const override { return "Main_CircleAroundScript"; }

  eng::GameObject* pivot = nullptr;
  int speed = 60;              ///< degrees per second
  eng::Button* Bell = nullptr;  ///< the bell control

  void on_start() override;
  void on_frame() override;
};

}  // namespace game
