#pragma once
// The ropes of a fight's ring are the walkers' boundary: robot A's steps and robot
// B's walks end where they would carry a robot into the ropes, so no robot ever
// leaves the ring on foot. Sits on the ring's own object; its square follows that
// object's position and turn. A robot put outside on purpose (nothing does so
// today) may walk back in, never further out.

#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace eng {
class Scene;
}

namespace game {

class RingRopes : public eng::Component {
 public:
  std::string_view class_name() const override { return "RingRopes"; }
  bool has_hooks() const override { return false; }

  float half_side = 6.8f;  ///< from the ring's middle to each side's ropes
  float clearance = 0.9f;  ///< a walker's middle stays this far inside: shoulders and gloves clear the ropes

  /// Where a walk from `from` towards `to` ends: at `to`, or where the straight line
  /// between them first meets the walking area's edge.
  glm::vec3 walk(const glm::vec3& from, const glm::vec3& to) const;
  /// The point of the walking area nearest to `world` (for snapping a mark in).
  glm::vec3 nearest_inside(const glm::vec3& world) const;
  bool inside(const glm::vec3& world) const;
};

/// The scene's ropes; null in a scene without a ring (no boundary there).
const RingRopes* ropes_of(const eng::Scene& scene);

}  // namespace game
