#pragma once
// What every limb-volume component of robot A and robot B carries: the two robots'
// controllers, set by the scene.

#include "engine/scene/component.h"

namespace eng {
class Animator;
}

namespace game {

class LimbComponent : public eng::Component {
 public:
  eng::Animator* Anim_B = nullptr;
  eng::Animator* Anim_A = nullptr;
};

}  // namespace game
