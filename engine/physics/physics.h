#pragma once
// Trigger volumes, physics bodies and ray casts. Volumes move with their objects;
// after the physics-step hooks of every step the scene's Physics finds overlaps and
// calls on_trigger_enter / stay / exit on the components of both objects, each told
// the other volume. Volumes under the same top-level object (a robot's own limbs)
// never meet. A volume whose object is hidden, or that is disabled, leaves (exit)
// and takes part in nothing until it comes back.

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace eng {

class Volume : public Component {
 public:
  enum class Shape { Sphere, Box };
  std::string_view class_name() const override { return "Volume"; }

  Shape shape = Shape::Sphere;
  float radius = 0.5f;            ///< sphere, in world units (not scaled)
  glm::vec3 half_extents{0.5f};   ///< box, along the object's own axes (not scaled)
  glm::vec3 center{0.0f};         ///< offset from the object's origin, in its own axes

  /// The tag of the volume's object: what the other side reads.
  const std::string& tag() const;
  glm::vec3 world_center() const;
};

/// A physics body: movers look it up on an object or its nearest ancestor.
class Body : public Component {
 public:
  std::string_view class_name() const override { return "Body"; }
};

struct RayHit {
  Volume* volume = nullptr;
  float distance = 0.0f;
  glm::vec3 point{0.0f};
};

class Scene;

class Physics {
 public:
  explicit Physics(Scene& scene) : scene_(scene) {}
  /// Overlaps of this step and their enter / stay / exit calls.
  void step();
  /// Nearest volume along `direction` (normalised here) within `max_distance`.
  std::optional<RayHit> ray_cast(const glm::vec3& origin, const glm::vec3& direction, float max_distance) const;
  /// Whether two volumes overlap now.
  static bool overlap(const Volume& a, const Volume& b);

 private:
  struct Pair {
    Volume* a;
    Volume* b;
    bool operator==(const Pair&) const = default;
  };
  Scene& scene_;
  std::vector<Pair> touching_;  // pairs that overlapped in the previous step
};

}  // namespace eng
