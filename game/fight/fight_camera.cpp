/*
 * Looks up the main camera afresh at each call and changes its position or field of view, so no
 * pointer is kept that a change of camera could leave stale.
 */
#include "game/fight/fight_camera.h"

#include "engine/engine.h"
#include "engine/scene/camera.h"

namespace game {

namespace {
eng::Camera* main_camera(const eng::Component& who) {
  // missing() is true for a null camera.
  eng::Camera* camera = who.scene().main_camera();
  return who.missing(camera, "main camera") ? nullptr : camera;
}
}  // namespace

void move_main_camera(const eng::Component& who, const glm::vec3& offset) {
  if (eng::Camera* camera = main_camera(who)) camera->object().set_position(camera->object().position() + offset);
}

void set_main_fov(const eng::Component& who, float fov) {
  if (eng::Camera* camera = main_camera(who)) camera->fov = fov;
}

}  // namespace game
