#pragma once
// The fights' follow camera: always watches "Tracking point", the spot between the
// two robots. The special moves retune its `height` and `distance`.

#include "game/cameras/smooth_follow.h"

namespace game {

class SceneOneSmoothCam : public SmoothFollow {
 public:
  std::string_view class_name() const override { return "SceneOneSmoothCam"; }
  void on_create() override;
};

}  // namespace game
