#include "game/assets/ring.h"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "game/assets/RingRopes.h"
#include "game/assets/shapes.h"

namespace game::assets {

namespace {

using Mesh = eng::Visual::Mesh;
using Pattern = eng::Visual::Pattern;

constexpr float kPlatformDepth = 1.2f;
constexpr float kPostHeight = 1.9f;
constexpr float kRopeHeights[] = {0.55f, 1.05f, 1.55f};
// A dark blue canvas: the robots' paint and the sparks read against it.
constexpr glm::vec4 kCanvas{0.2f, 0.24f, 0.34f, 1.0f};
constexpr glm::vec4 kApron{0.07f, 0.08f, 0.13f, 1.0f};
constexpr glm::vec4 kArenaFloor{0.08f, 0.08f, 0.1f, 1.0f};
constexpr glm::vec4 kRope{0.92f, 0.92f, 0.95f, 1.0f};
constexpr glm::vec4 kSteel{0.45f, 0.47f, 0.52f, 1.0f};
constexpr glm::vec4 kLamp{1.0f, 0.95f, 0.8f, 1.0f};
constexpr glm::vec4 kSeats{0.1f, 0.09f, 0.14f, 1.0f};
// The corners: robot A's blue and the opponent's red, and two neutral white ones.
constexpr glm::vec4 kCornerPads[] = {{0.15f, 0.3f, 0.85f, 1.0f}, {0.9f, 0.9f, 0.92f, 1.0f},
                                     {0.85f, 0.15f, 0.12f, 1.0f}, {0.9f, 0.9f, 0.92f, 1.0f}};
constexpr float kTrussHeight = 7.5f;

}  // namespace

eng::GameObject& build_ring(eng::Scene& scene, glm::vec4 corner_color) {
  eng::GameObject& ring = scene.create("Ring");
  ring.local_position = kRingCenter;
  ring.add<RingRopes>().half_side = kRingHalfSide;
  const float side = 2.0f * kRingHalfSide;

  add_shape(scene, "ArenaFloor", &ring, Mesh::Box, {0.0f, -kPlatformDepth - 0.05f, 0.0f}, {80.0f, 0.1f, 80.0f},
            kArenaFloor);
  add_shape(scene, "Platform", &ring, Mesh::Box, {0.0f, -kPlatformDepth / 2.0f - 0.02f, 0.0f},
            {side + 0.8f, kPlatformDepth - 0.04f, side + 0.8f}, kApron);
  // A lit strip round the apron's top edge, in the opponent's colour.
  for (int i = 0; i < 4; ++i) {
    const bool along_x = i < 2;
    const float s = i % 2 ? 1.0f : -1.0f;
    const glm::vec3 at = along_x ? glm::vec3(0.0f, -0.12f, s * (kRingHalfSide + 0.41f))
                                 : glm::vec3(s * (kRingHalfSide + 0.41f), -0.12f, 0.0f);
    const glm::vec3 size = along_x ? glm::vec3(side + 0.8f, 0.06f, 0.02f) : glm::vec3(0.02f, 0.06f, side + 0.8f);
    add_shape(scene, "ApronStrip " + std::to_string(i + 1), &ring, Mesh::Box, at, size, corner_color, 0.9f);
  }
  auto& mat = add_shape(scene, "RingMat", &ring, Mesh::Box, {0.0f, -0.02f, 0.0f}, {side, 0.04f, side}, kCanvas);
  auto& paint = *mat.get<eng::Visual>();
  paint.pattern = Pattern::RingLogo;
  paint.accent = glm::vec4(glm::mix(glm::vec3(corner_color), glm::vec3(1.0f), 0.25f), 1.0f);
  paint.shine = 0.15f;

  // Steps up to the apron on the near side.
  for (int i = 0; i < 3; ++i) {
    const float h = kPlatformDepth * static_cast<float>(i + 1) / 4.0f;
    add_shape(scene, "Step " + std::to_string(i + 1), &ring, Mesh::Box,
              {2.5f, -kPlatformDepth + h / 2.0f, -(kRingHalfSide + 0.4f + 0.4f * static_cast<float>(3 - i))},
              {2.2f, h, 0.4f}, kSteel);
  }

  const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 at{corners[i].x * kRingHalfSide, kPostHeight / 2.0f, corners[i].y * kRingHalfSide};
    add_shape(scene, "Post " + std::to_string(i + 1), &ring, Mesh::Cylinder, at, {0.22f, kPostHeight, 0.22f},
              kSteel)
        .get<eng::Visual>()
        ->shine = 0.9f;
    add_shape(scene, "PostPad " + std::to_string(i + 1), &ring, Mesh::RoundedBox, {at.x, 1.05f, at.z},
              {0.36f, 1.25f, 0.36f}, kCornerPads[i]);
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
  // The lighting truss over the ring, its lamps and their beams on the mat.
  for (int i = 0; i < 4; ++i) {
    const bool along_x = i < 2;
    const float s = i % 2 ? 1.0f : -1.0f;
    const glm::vec3 at = along_x ? glm::vec3(0.0f, kTrussHeight, s * kRingHalfSide)
                                 : glm::vec3(s * kRingHalfSide, kTrussHeight, 0.0f);
    const glm::vec3 size = along_x ? glm::vec3(side, 0.3f, 0.3f) : glm::vec3(0.3f, 0.3f, side);
    add_shape(scene, "Truss " + std::to_string(i + 1), &ring, Mesh::Box, at, size, kApron);
  }
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 lamp{corners[i].x * kRingHalfSide * 0.7f, kTrussHeight - 0.35f, corners[i].y * kRingHalfSide};
    // A dark can lit only through its lens, which faces the mat: from the side (a
    // low camera sees the truss) a lamp, not a glowing white block. Their pools of
    // light on the mat are the mat's own paint (see the ring logo).
    const std::string n = std::to_string(i + 1);
    add_shape(scene, "Lamp " + n, &ring, Mesh::Cylinder, lamp, {0.7f, 0.3f, 0.7f}, kApron);
    add_shape(scene, "Lamp Lens " + n, &ring, Mesh::Cylinder, lamp - glm::vec3(0.0f, 0.16f, 0.0f), {0.6f, 0.03f, 0.6f},
              kLamp, 1.0f);
  }
  return ring;
}

void build_stands(eng::Scene& scene, eng::GameObject& ring) {
  // Four banks of three tiers, clear of the ring and of the camera's orbit.
  constexpr float kFirst = kRingHalfSide + 8.0f;
  constexpr float kTierDepth = 1.8f, kTierRise = 1.3f;
  for (int bank = 0; bank < 4; ++bank) {
    const float yaw = 90.0f * static_cast<float>(bank);
    const glm::vec3 out{std::sin(glm::radians(yaw)), 0.0f, std::cos(glm::radians(yaw))};
    for (int tier = 0; tier < 3; ++tier) {
      const float top = -kPlatformDepth + kTierRise * static_cast<float>(tier + 1);
      const float d = kFirst + kTierDepth * (static_cast<float>(tier) + 0.5f);
      auto& o = add_shape(scene, "Stand " + std::to_string(bank + 1) + "." + std::to_string(tier + 1), &ring, Mesh::Box,
                          out * d + glm::vec3(0.0f, (top - kPlatformDepth - 0.1f) * 0.5f, 0.0f),
                          {2.0f * d + kTierDepth, top + kPlatformDepth + 0.1f, kTierDepth}, kSeats);
      o.local_rotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
      auto& seats = *o.get<eng::Visual>();
      seats.pattern = Pattern::Crowd;
      seats.shine = 0.05f;
    }
  }
}

}  // namespace game::assets
