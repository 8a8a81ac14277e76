#include "game/cameras/arc.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace game {

namespace {
constexpr float kTiny = 1e-6f;
}  // namespace

glm::vec3 arc_about_origin(const glm::vec3& a, const glm::vec3& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float la = glm::length(a);
  const float lb = glm::length(b);
  // An end at the origin has no direction to turn from or to: go straight.
  if (la < kTiny || lb < kTiny) return a + (b - a) * t;

  const glm::vec3 da = a / la;
  const glm::vec3 db = b / lb;
  // From both the sine and the cosine: the cosine alone rounds small angles to nothing,
  // and the last stretch of a jump would stop turning.
  glm::vec3 axis = glm::cross(da, db);
  const float angle = std::atan2(glm::length(axis), glm::dot(da, db));
  const float length = la + (lb - la) * t;
  if (angle < kTiny) return da * length;
  if (glm::length(axis) < kTiny) {
    // Opposite ends: any turn will do; go over the top when there is one.
    axis = glm::cross(da, glm::vec3(0.0f, 1.0f, 0.0f));
    if (glm::length(axis) < kTiny) axis = glm::cross(da, glm::vec3(1.0f, 0.0f, 0.0f));
  }
  const glm::quat turn = glm::angleAxis(angle * t, glm::normalize(axis));
  return (turn * da) * length;
}

}  // namespace game
