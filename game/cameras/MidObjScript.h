#pragma once
// The apex trigger: whatever touches it ends the rising half of the jump; from then
// on every physics step draws the robot down the arc towards the landing point, for
// the rest of the scene.

#include "engine/scene/component.h"
#include "engine/services/static_value.h"

namespace game {

class MidObjScript : public eng::Component {
 public:
  std::string_view class_name() const override { return "MidObjScript"; }

  /// The falling half of the jump is under way.
  static inline eng::Static<bool> decend{"MidObjScript.decend", false};

  eng::GameObject* Robo = nullptr;           ///< the robot drawn down
  eng::GameObject* landing_ponit = nullptr;  ///< where the fall leads

  void on_start() override;
  void on_trigger_enter(eng::Volume& other) override;
  void on_physics_step() override;
};

}  // namespace game
