#pragma once
// The entrance scene's follow camera: the scene gives it the robot to follow and all
// four tunings. Part of the main camera, next to Main_CircleAroundScript.

#include "game/cameras/smooth_follow.h"

namespace game {

class ForePlayCam : public SmoothFollow {
 public:
  std::string_view class_name() const override { return "ForePlayCam"; }
};

}  // namespace game
