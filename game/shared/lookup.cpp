/*
 * Each look-up searches the scene of the component that asks, then passes the result through one
 * helper that reports a miss and hands the pointer on unchanged, null included.
 */
#include "game/shared/lookup.h"

#include <string>

#include "engine/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/component.h"

namespace game {

namespace {
eng::GameObject* reported(const eng::Component& who, eng::GameObject* found, const std::string& what) {
  who.missing(found, what);
  return found;
}
}  // namespace

eng::GameObject* find_named(const eng::Component& who, std::string_view name) {
  return reported(who, who.scene().find(name), "object named " + std::string(name));
}

eng::GameObject* find_tagged(const eng::Component& who, std::string_view tag) {
  return reported(who, who.scene().find_with_tag(tag), "object tagged " + std::string(tag));
}

eng::GameObject* main_camera_object(const eng::Component& who) {
  eng::Camera* cam = who.scene().main_camera();
  // A scene without a main camera gives null here and is reported like a failed search.
  return reported(who, cam ? &cam->object() : nullptr, "main camera");
}

}  // namespace game
