#pragma once
// Trigger volumes, physics bodies and ray casts. Volumes move with their objects;
// after the physics-step hooks of every step the scene's Physics finds overlaps and
// calls on_trigger_enter / stay / exit on the components of both objects, each told
// the other volume. Volumes under the same top-level object (a robot's own limbs)
// never meet. A volume whose object is hidden, or that is disabled, leaves (exit)
// and takes part in nothing until it comes back.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace eng {

class Volume : public Component {
 public:
  enum class Shape { Sphere, Box };
  std::string_view class_name() const override { return "Volume"; }
  bool has_hooks() const override { return false; }

  Shape shape = Shape::Sphere;
  float radius = 0.5f;            ///< sphere, in world units (not scaled)
  glm::vec3 half_extents{0.5f};   ///< box, along the object's own axes (not scaled)
  glm::vec3 center{0.0f};         ///< offset from the object's origin, in its own axes

  /// The tag of the volume's object: what the other side reads.
  const std::string& tag() const;
  glm::vec3 world_center() const;
};

/// Adds an oriented box volume to `object`.
Volume& add_box_volume(GameObject& object, const glm::vec3& half_extents, const glm::vec3& center = glm::vec3(0.0f));

/// A physics body: movers look it up on an object or its nearest ancestor.
class Body : public Component {
 public:
  std::string_view class_name() const override { return "Body"; }
  bool has_hooks() const override { return false; }
};

/// The body on `object` or on its nearest ancestor that has one; null if none.
Body* find_body(GameObject& object);

struct RayHit {
  Volume* volume = nullptr;
  float distance = 0.0f;
  glm::vec3 point{0.0f};
};

class GameObject;
class Scene;

class Physics {
 public:
  explicit Physics(Scene& scene) : scene_(scene) {}
  /// Overlaps of this step and their enter / stay / exit calls.
  /// Order: all exits, then enters and stays; pairs by the scene order of their
  /// volumes; within a pair the earlier volume's object hears first.
  void step();
  /// Nearest live volume along `direction` (normalised here) within `max_distance`.
  /// A ray that starts inside a volume hits it at distance 0. Volumes on `ignore`
  /// (e.g. the caster's own trigger, which its ray starts inside) are passed over.
  std::optional<RayHit> ray_cast(const glm::vec3& origin, const glm::vec3& direction, float max_distance,
                                 const GameObject* ignore = nullptr) const;
  /// Whether two volumes overlap now (touching counts).
  static bool overlap(const Volume& a, const Volume& b);

  /// A volume as placed in the world at one moment (worked out once per step).
  struct Placed {
    std::uint32_t index = 0;  // in the scene's volume list
    const GameObject* root = nullptr;
    Volume::Shape shape = Volume::Shape::Sphere;
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};  // columns: the object's own x, y, z in world space
    glm::vec3 half{0.0f};  // box half extents
    float radius = 0.0f;   // sphere radius
    float bound = 0.0f;    // radius of a sphere about `center` that holds the shape
  };

 private:
  static Placed place(const Volume& v, std::uint32_t index);
  static bool overlap(const Placed& a, const Placed& b);

  struct Pair {
    std::uint32_t a;  // indices into volumes_, a < b
    std::uint32_t b;
    auto operator<=>(const Pair&) const = default;
  };
  using TriggerCall = void (Component::*)(Volume&);

  // The scene's volumes in component order; components are never removed, so
  // the list only grows and an index names one volume for the scene's life.
  void find_new_volumes() const;
  void tell(const Pair& p, TriggerCall call) const;

  Scene& scene_;
  mutable std::vector<Volume*> volumes_;
  mutable std::size_t scanned_ = 0;  // scene components looked at so far
  std::vector<Placed> live_;         // this step's live volumes, placed
  std::vector<Pair> now_;            // this step's overlaps, sorted
  std::vector<Pair> touching_;       // pairs that overlapped in the previous step, sorted
  bool stepping_ = false;
};

}  // namespace eng
