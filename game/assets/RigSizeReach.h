#pragma once
// A look's height grows the robot that is drawn, never how far it reaches: the limb
// volumes of a scaled model ride on the robot's own object, and this keeps each one
// where its part would be at the rig's own size. Sits on the robot's object; every
// late frame, once the animators have posed the parts, it places each volume at its
// part's pose with the model's scale taken out, so the physics steps of the next
// frame meet the reach of an unscaled robot in every look.

#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace game::assets {

class RigSizeReach : public eng::Component {
 public:
  std::string_view class_name() const override { return "RigSizeReach"; }

  /// A volume's object (a child of the robot's object) and the part it follows.
  struct Ride {
    eng::GameObject* volume;
    const eng::GameObject* part;
  };
  /// The drawn model, a child of the robot's object; its scale is left out.
  const eng::GameObject* model = nullptr;
  std::vector<Ride> rides;

  void on_late_frame() override { place(); }
  /// Puts every volume at its part's unscaled pose now.
  void place();
};

}  // namespace game::assets
