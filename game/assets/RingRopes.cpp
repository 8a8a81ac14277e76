#include "game/assets/RingRopes.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace game {

namespace {

// How far a ring-local point lies outside the square of half side `h` (0 inside).
float outside_by(const glm::vec3& p, float h) { return std::max({std::abs(p.x) - h, std::abs(p.z) - h, 0.0f}); }

}  // namespace

// Worked in the ring's own axes, where the walking area is a square about the origin.
glm::vec3 RingRopes::walk(const glm::vec3& from, const glm::vec3& to) const {
  const eng::GameObject& ring = object();
  const glm::quat back = glm::inverse(ring.rotation());
  const glm::vec3 f = back * (from - ring.position());
  const glm::vec3 t = back * (to - ring.position());
  const float h = half_side - clearance;
  if (outside_by(t, h) == 0.0f) return to;
  if (outside_by(f, h) > 0.0f) return outside_by(t, h) <= outside_by(f, h) ? to : from;
  // From inside to outside: stop where the line first leaves the square.
  float share = 1.0f;
  for (int axis : {0, 2}) {
    const float limit = t[axis] > h ? h : (t[axis] < -h ? -h : t[axis]);
    if (limit != t[axis]) share = std::min(share, (limit - f[axis]) / (t[axis] - f[axis]));
  }
  return from + (to - from) * std::clamp(share, 0.0f, 1.0f);
}

glm::vec3 RingRopes::nearest_inside(const glm::vec3& world) const {
  const eng::GameObject& ring = object();
  const glm::quat turn = ring.rotation();
  glm::vec3 p = glm::inverse(turn) * (world - ring.position());
  const float h = half_side - clearance;
  p.x = std::clamp(p.x, -h, h);
  p.z = std::clamp(p.z, -h, h);
  return ring.position() + turn * p;
}

bool RingRopes::inside(const glm::vec3& world) const {
  const eng::GameObject& ring = object();
  return outside_by(glm::inverse(ring.rotation()) * (world - ring.position()), half_side - clearance) == 0.0f;
}

const RingRopes* ropes_of(const eng::Scene& scene) { return scene.find_component<RingRopes>(); }

}  // namespace game
