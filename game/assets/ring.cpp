#include "game/assets/ring.h"

#include <string>

#include "game/assets/shapes.h"
#include "game/cameras/RingRopes.h"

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

}  // namespace

eng::GameObject& build_ring(eng::Scene& scene, glm::vec4 corner_color) {
  eng::GameObject& ring = scene.create("Ring");
  ring.local_position = kRingCenter;
  ring.add<RingRopes>().half_side = kRingHalfSide;
  const float side = 2.0f * kRingHalfSide;

  add_shape(scene, "ArenaFloor", &ring, Mesh::Box, {0.0f, -kPlatformDepth - 0.05f, 0.0f}, {60.0f, 0.1f, 60.0f},
            kArenaFloor);
  add_shape(scene, "Platform", &ring, Mesh::Box, {0.0f, -kPlatformDepth / 2.0f - 0.02f, 0.0f},
            {side + 0.6f, kPlatformDepth - 0.04f, side + 0.6f}, kApron);
  add_shape(scene, "RingMat", &ring, Mesh::Box, {0.0f, -0.02f, 0.0f}, {side, 0.04f, side}, kCanvas);
  add_shape(scene, "CenterMark", &ring, Mesh::Cylinder, {0.0f, 0.001f, 0.0f}, {2.4f, 0.005f, 2.4f}, corner_color);

  const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 at{corners[i].x * kRingHalfSide, kPostHeight / 2.0f, corners[i].y * kRingHalfSide};
    add_shape(scene, "Post " + std::to_string(i + 1), &ring, Mesh::Cylinder, at, {0.22f, kPostHeight, 0.22f},
              corner_color);
    add_shape(scene, "PostPad " + std::to_string(i + 1), &ring, Mesh::Box, {at.x, 1.05f, at.z}, {0.34f, 1.2f, 0.34f},
              kApron);
  }
  // Ropes run between neighbouring posts: along x on the near and far sides, along z
  // on the left and right.
  for (int r = 0; r < 3; ++r) {
    const float y = kRopeHeights[r];
    const std::string n = std::to_string(r + 1);
    add_shape(scene, "Rope N" + n, &ring, Mesh::Box, {0.0f, y, -kRingHalfSide}, {side, 0.06f, 0.06f}, kRope);
    add_shape(scene, "Rope S" + n, &ring, Mesh::Box, {0.0f, y, kRingHalfSide}, {side, 0.06f, 0.06f}, kRope);
    add_shape(scene, "Rope W" + n, &ring, Mesh::Box, {-kRingHalfSide, y, 0.0f}, {0.06f, 0.06f, side}, kRope);
    add_shape(scene, "Rope E" + n, &ring, Mesh::Box, {kRingHalfSide, y, 0.0f}, {0.06f, 0.06f, side}, kRope);
  }
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 at{corners[i].x * (kRingHalfSide + 7.0f), 5.0f, corners[i].y * (kRingHalfSide + 7.0f)};
    add_shape(scene, "LightMast " + std::to_string(i + 1), &ring, Mesh::Cylinder, {at.x, 1.9f - kPlatformDepth, at.z},
              {0.3f, 6.2f, 0.3f}, kArenaFloor);
    add_shape(scene, "Lamp " + std::to_string(i + 1), &ring, Mesh::Box, at, {1.4f, 0.5f, 0.5f}, kLamp, 1.0f);
  }
  return ring;
}

}  // namespace game::assets
