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

eng::GameObject& display_robot(eng::Scene& scene, std::string name, eng::GameObject* parent, const RobotLook& look,
                               glm::vec3 position) {
  eng::GameObject& robot = scene.create(name, parent);
  robot.local_position = position;
  robot.local_rotation = eng::yaw_rotation(180.0f);  // forward (+z) towards the camera
  robot.local_scale = glm::vec3(look.height);

  const float w = 0.7f * look.shoulders;
  const std::string p = name + ".";
  add_shape(scene, p + "LegL", &robot, Mesh::Box, {-0.18f, 0.45f, 0}, {0.22f, 0.9f, 0.26f}, look.trim);
  add_shape(scene, p + "LegR", &robot, Mesh::Box, {0.18f, 0.45f, 0}, {0.22f, 0.9f, 0.26f}, look.trim);
  add_shape(scene, p + "Torso", &robot, Mesh::Box, {0, 1.25f, 0}, {w, 0.75f, 0.4f}, look.body);
  add_shape(scene, p + "Chest", &robot, Mesh::Box, {0, 1.3f, 0.21f}, {w * 0.5f, 0.25f, 0.04f}, look.eyes, 0.8f);
  add_shape(scene, p + "Head", &robot, look.head, {0, 1.85f, 0}, {0.36f, 0.36f, 0.36f}, look.trim);
  add_shape(scene, p + "Eyes", &robot, Mesh::Box, {0, 1.88f, 0.19f}, {0.26f, 0.06f, 0.03f}, look.eyes, 1.0f);
  // Fists up in the boxing guard, or arms hanging by the sides.
  const glm::vec3 arm_size{0.18f, 0.7f, 0.2f};
  const float arm_x = w / 2 + 0.12f;
  for (float side : {-1.0f, 1.0f}) {
    eng::GameObject& arm =
        add_shape(scene, p + (side < 0 ? "ArmL" : "ArmR"), &robot, Mesh::Box,
                  look.guard_up ? glm::vec3{side * arm_x, 1.45f, 0.25f} : glm::vec3{side * arm_x, 1.2f, 0}, arm_size,
                  look.body);
    if (look.guard_up) arm.local_rotation = glm::angleAxis(glm::radians(-60.0f), glm::vec3(1, 0, 0));
  }
  return robot;
}

eng::GameObject& crown(eng::Scene& scene, eng::GameObject& robot) {
  const glm::vec4 gold{1.0f, 0.8f, 0.2f, 1.0f};
  eng::GameObject& c = add_shape(scene, robot.name() + ".Crown", &robot, Mesh::Cylinder, {0, 2.1f, 0},
                                 {0.4f, 0.12f, 0.4f}, gold, 0.35f);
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
