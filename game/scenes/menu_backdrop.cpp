#include "game/scenes/menu_backdrop.h"

#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "game/assets/ring.h"
#include "game/assets/shapes.h"

namespace game::scenes::menu {

namespace {
using Mesh = eng::Visual::Mesh;
using assets::add_shape;

// The robots on show stand on the mat's top, this high.
constexpr float kFloorTop = 0.4f;
// The menus' corners and apron strip: the game's own gold.
constexpr glm::vec4 kCorners{1.0f, 0.72f, 0.15f, 1.0f};
}  // namespace

void ring_backdrop(eng::Scene& scene) {
  eng::GameObject& cam = scene.create("Main Camera");
  cam.local_position = {0.0f, 2.3f, -6.5f};
  cam.face({0.0f, 1.5f, 0.0f});
  cam.add<eng::Camera>().fov = 50.0f;

  // The fights' own arena under its lamps, the crowd in the stands, centred on the
  // robots on show; the near ropes lie behind the camera.
  eng::GameObject& ring = assets::build_ring(scene, kCorners);
  ring.local_position = {0.0f, kFloorTop, 0.0f};
  assets::build_stands(scene, ring);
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
