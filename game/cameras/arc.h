#pragma once
// The entrance jumps' arc: both ends are taken as arrows from the world origin, so a
// robot drawn along it swings round the origin rather than cutting straight across.

#include <glm/glm.hpp>

namespace game {

/// From `a` towards `b` by `t` (clamped to 0..1): the direction turns by t of the angle
/// between them, the length goes linearly from |a| to |b|.
glm::vec3 arc_about_origin(const glm::vec3& a, const glm::vec3& b, float t);

}  // namespace game
