#include "game/assets/ring.h"

#include <string>

#include "engine/scene/scene.h"
#include "engine/scene/visual.h"

namespace game::assets {

namespace {

using Mesh = eng::Visual::Mesh;

constexpr float kPlatformDepth = 1.2f;
constexpr float kPostHeight = 1.9f;
constexpr float kRopeHeights[] = {0.55f, 1.05f, 1.55f};
constexpr glm::vec4 kCanvas{0.82f, 0.84f, 0.88f, 1.0f};
constexpr glm::vec4 kApron{0.1f, 0.12f, 0.22f, 1.0f};
constexpr glm::vec4 kArenaFloor{0.12f, 0.12f, 0.14f, 1.0f};
constexpr glm::vec4 kRope{0.92f, 0.92f, 0.95f, 1.0f};
constexpr glm::vec4 kLamp{1.0f, 0.95f, 0.8f, 1.0f};

void add_piece(eng::Scene& scene, eng::GameObject& parent, std::string name, Mesh mesh, glm::vec3 at,
               glm::vec3 size, glm::vec4 color, float emissive = 0.0f) {
  eng::GameObject& o = scene.create(std::move(name), &parent);
  o.local_position = at;
  auto& v = o.add<eng::Visual>();
  v.mesh = mesh;
  v.size = size;
  v.color = color;
  v.emissive = emissive;
}

}  // namespace

eng::GameObject& build_ring(eng::Scene& scene, glm::vec4 corner_color) {
  eng::GameObject& ring = scene.create("Ring");
  ring.local_position = kRingCenter;
  const float side = 2.0f * kRingHalfSide;

  add_piece(scene, ring, "ArenaFloor", Mesh::Box, {0.0f, -kPlatformDepth - 0.05f, 0.0f}, {60.0f, 0.1f, 60.0f},
            kArenaFloor);
  add_piece(scene, ring, "Platform", Mesh::Box, {0.0f, -kPlatformDepth / 2.0f - 0.02f, 0.0f},
            {side + 0.6f, kPlatformDepth - 0.04f, side + 0.6f}, kApron);
  add_piece(scene, ring, "RingMat", Mesh::Box, {0.0f, -0.02f, 0.0f}, {side, 0.04f, side}, kCanvas);
  add_piece(scene, ring, "CenterMark", Mesh::Cylinder, {0.0f, 0.001f, 0.0f}, {2.4f, 0.005f, 2.4f}, corner_color);

  const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 at{corners[i].x * kRingHalfSide, kPostHeight / 2.0f, corners[i].y * kRingHalfSide};
    add_piece(scene, ring, "Post " + std::to_string(i + 1), Mesh::Cylinder, at, {0.22f, kPostHeight, 0.22f},
              corner_color);
    add_piece(scene, ring, "PostPad " + std::to_string(i + 1), Mesh::Box, {at.x, 1.05f, at.z}, {0.34f, 1.2f, 0.34f},
              kApron);
  }
  // Ropes run between neighbouring posts: along x on the near and far sides, along z
  // on the left and right.
  for (int r = 0; r < 3; ++r) {
    const float y = kRopeHeights[r];
    const std::string n = std::to_string(r + 1);
    add_piece(scene, ring, "Rope N" + n, Mesh::Box, {0.0f, y, -kRingHalfSide}, {side, 0.06f, 0.06f}, kRope);
    add_piece(scene, ring, "Rope S" + n, Mesh::Box, {0.0f, y, kRingHalfSide}, {side, 0.06f, 0.06f}, kRope);
    add_piece(scene, ring, "Rope W" + n, Mesh::Box, {-kRingHalfSide, y, 0.0f}, {0.06f, 0.06f, side}, kRope);
    add_piece(scene, ring, "Rope E" + n, Mesh::Box, {kRingHalfSide, y, 0.0f}, {0.06f, 0.06f, side}, kRope);
  }
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 at{corners[i].x * (kRingHalfSide + 7.0f), 5.0f, corners[i].y * (kRingHalfSide + 7.0f)};
    add_piece(scene, ring, "LightMast " + std::to_string(i + 1), Mesh::Cylinder, {at.x, 1.9f - kPlatformDepth, at.z},
              {0.3f, 6.2f, 0.3f}, kArenaFloor);
    add_piece(scene, ring, "Lamp " + std::to_string(i + 1), Mesh::Box, at, {1.4f, 0.5f, 0.5f}, kLamp, 1.0f);
  }
  return ring;
}

}  // namespace game::assets
