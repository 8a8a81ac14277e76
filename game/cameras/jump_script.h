#pragma once
// The jump trigger of the jump-and-land entrance: when the entering robot reaches it,
// the robot's jump plays and, late in every frame, it is drawn up along the arc
// towards the apex until the apex trigger takes over.

#include "engine/scene/component.h"
#include "engine/services/static_value.h"

namespace eng {
class Animator;
}

namespace game {

class jump_script : public eng::Component {
 public:
  std::string_view class_name() const override { return "jump_script"; }

  /// The rising half of the jump is under way.
  static inline eng::Static<bool> jump_true{"jump_script.jump_true", false};

  eng::GameObject* RP = nullptr;           ///< shown while the robot is in the air
  eng::Animator* anim_Robo = nullptr;      ///< the jumping robot's controller
  eng::GameObject* Robo = nullptr;         ///< the robot drawn up
  eng::GameObject* mid_Obj = nullptr;      ///< the apex

  void on_start() override;
  void on_trigger_enter(eng::Volume& other) override;
  void on_late_frame() override;
};

}  // namespace game
