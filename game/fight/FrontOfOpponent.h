#pragma once
// Robot A's parent in a fight. Robot B's leg attacks put robot A at a position local
// to its parent (kLegAttackMarkA); this object keeps that spot on robot B's walking
// line (world -z of it), `reach` ahead of robot B and inside the ropes, so the snap
// always brings robot A in front of robot B, facing it, where the blow lands, and
// robot B's walks then close on it or back away from it, wherever the robots stood.
//
// It follows robot B on every physics step, before the round controller's step (the
// builder adds it first). It never turns, and moving it never moves its children in
// the world: only the meaning of their local positions changes.

#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace game {

class RingRopes;

class FrontOfOpponent : public eng::Component {
 public:
  std::string_view class_name() const override { return "FrontOfOpponent"; }

  eng::GameObject* Robo_B = nullptr;  ///< found by the tag "Robo_BCol" at creation
  float reach = 3.7f;                 ///< robot B's leg attacks land their foot this far ahead

  void on_create() override;
  void on_start() override;
  void on_physics_step() override;

  /// Where a child put at kLegAttackMarkA stands in the world, for robot B where it is now.
  glm::vec3 spot() const;

 private:
  void follow();

  const RingRopes* ropes_ = nullptr;
};

}  // namespace game
