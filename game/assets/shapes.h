#pragma once
// The one way the game's built visuals are put together: a simple mesh on an
// object, or a new object placed under a parent that carries one.

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/scene.h"
#include "engine/scene/visual.h"

namespace game::assets {

inline eng::Visual& add_visual(eng::GameObject& o, eng::Visual::Mesh mesh, glm::vec3 size, glm::vec3 center,
                               glm::vec4 color, float emissive = 0.0f) {
  auto& v = o.add<eng::Visual>();
  v.mesh = mesh;
  v.size = size;
  v.center = center;
  v.color = color;
  v.emissive = emissive;
  return v;
}

/// A new object named `name` under `parent`, at `at` in the parent's axes, showing a mesh.
inline eng::GameObject& add_shape(eng::Scene& scene, std::string name, eng::GameObject* parent,
                                  eng::Visual::Mesh mesh, glm::vec3 at, glm::vec3 size, glm::vec4 color,
                                  float emissive = 0.0f) {
  eng::GameObject& o = scene.create(std::move(name), parent);
  o.local_position = at;
  add_visual(o, mesh, size, glm::vec3(0.0f), color, emissive);
  return o;
}

}  // namespace game::assets
