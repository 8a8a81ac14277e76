#include "game/fight/fight_camera.h"

#include "engine/engine.h"
#include "engine/scene/camera.h"

namespace game {

namespace {
eng::Camera* main_camera(eng::Scene& scene) {
  eng::Camera* camera = scene.main_camera();
  if (!camera) scene.engine().log().write("scriptManager: no main camera");
  return camera;
}
}  // namespace

void move_main_camera(eng::Scene& scene, const glm::vec3& offset) {
  if (eng::Camera* camera = main_camera(scene)) camera->object().set_position(camera->object().position() + offset);
}

void set_main_fov(eng::Scene& scene, float fov) {
  if (eng::Camera* camera = main_camera(scene)) camera->fov = fov;
}

}  // namespace game
