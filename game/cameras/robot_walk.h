#pragma once
// An entering robot's own walk: forward at `Speed`, always facing `Robo_B`, until the
// landing plane says it is in the ring. It owns the landed flag.

#include "engine/scene/component.h"
#include "engine/services/static_value.h"

namespace eng {
class Animator;
}

namespace game {

class robot_walk : public eng::Component {
 public:
  std::string_view class_name() const override { return "robot_walk"; }

  /// The entering robot has touched the landing plane. Cleared by each walker's start.
  static inline eng::Static<bool> isLanded{"robot_walk.isLanded", false};

  eng::GameObject* Robo_B = nullptr;  ///< what the walker faces
  float Speed = 1.2f;                 ///< units per second

  void on_start() override;
  void on_frame() override;

 private:
  eng::Animator* Anim_A = nullptr;
};

}  // namespace game
