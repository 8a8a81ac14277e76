#include "game/scenes/menu_backdrop.h"

#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "game/assets/shapes.h"

namespace game::scenes::menu {

namespace {
using Mesh = eng::Visual::Mesh;
using assets::add_shape;

constexpr float kRingHalf = 3.5f;
constexpr float kFloorTop = 0.4f;
}  // namespace

void ring_backdrop(eng::Scene& scene) {
  eng::GameObject& cam = scene.create("Main Camera");
  cam.local_position = {0.0f, 2.3f, -6.5f};
  cam.face({0.0f, 1.5f, 0.0f});
  cam.add<eng::Camera>().fov = 50.0f;

  eng::GameObject& ring = scene.create("Ring");
  add_shape(scene, "RingFloor", &ring, Mesh::Box, {0, kFloorTop / 2, 0}, {2 * kRingHalf, kFloorTop, 2 * kRingHalf},
        {0.18f, 0.2f, 0.32f, 1.0f});
  const glm::vec4 post_color{0.75f, 0.1f, 0.1f, 1.0f};
  const glm::vec4 rope_color{0.92f, 0.92f, 0.95f, 1.0f};
  int n = 0;
  for (float x : {-kRingHalf, kRingHalf})
    for (float z : {-kRingHalf, kRingHalf})
      add_shape(scene, "RingPost" + std::to_string(++n), &ring, Mesh::Cylinder, {x, kFloorTop + 0.7f, z},
            {0.16f, 1.4f, 0.16f}, post_color);
  // Three ropes on the back and the two sides; the front stays open to the camera.
  for (int r = 1; r <= 3; ++r) {
    const float y = kFloorTop + 0.35f * static_cast<float>(r) + 0.1f;
    const std::string i = std::to_string(r);
    add_shape(scene, "RopeBack" + i, &ring, Mesh::Box, {0, y, kRingHalf}, {2 * kRingHalf, 0.05f, 0.05f}, rope_color);
    add_shape(scene, "RopeLeft" + i, &ring, Mesh::Box, {-kRingHalf, y, 0}, {0.05f, 0.05f, 2 * kRingHalf}, rope_color);
    add_shape(scene, "RopeRight" + i, &ring, Mesh::Box, {kRingHalf, y, 0}, {0.05f, 0.05f, 2 * kRingHalf}, rope_color);
  }
  add_shape(scene, "RingLight", &ring, Mesh::Box, {0, 6.0f, 0}, {2.4f, 0.15f, 2.4f}, {1.0f, 0.95f, 0.8f, 1.0f}, 1.0f);
}

eng::GameObject& crown(eng::Scene& scene, eng::GameObject& robot) {
  const glm::vec4 gold{1.0f, 0.8f, 0.2f, 1.0f};
  // On the head, so it nods and breathes with it.
  eng::GameObject* head = robot.descendant("Head");
  eng::GameObject& c = add_shape(scene, robot.name() + ".Crown", head ? head : &robot, Mesh::Cylinder,
                                 {0, head ? 0.47f : 2.1f, 0}, {0.4f, 0.12f, 0.4f}, gold, 0.35f);
  for (int i = 0; i < 5; ++i) {
    const float a = glm::radians(72.0f * static_cast<float>(i));
    add_shape(scene, robot.name() + ".CrownPoint" + std::to_string(i + 1), &c, Mesh::Box,
              {0.17f * std::sin(a), 0.1f, 0.17f * std::cos(a)}, {0.07f, 0.12f, 0.07f}, gold, 0.35f);
  }
  add_shape(scene, robot.name() + ".CrownJewel", &c, Mesh::Sphere, {0, 0.02f, -0.2f}, {0.07f, 0.07f, 0.07f},
            {0.9f, 0.1f, 0.2f, 1.0f}, 0.8f);
  return c;
}

}  // namespace game::scenes::menu
