#pragma once
// Look-ups the camera and entrance components make once, at creation or start-up.
// A miss is a fault of the scene: one log line naming who looked, then null.

#include <string_view>

#include "engine/scene/game_object.h"

namespace eng {
class Component;
}

namespace game {

/// The active object named `name`.
eng::GameObject* find_named(const eng::Component& who, std::string_view name);
/// The active object tagged `tag`.
eng::GameObject* find_tagged(const eng::Component& who, std::string_view tag);
/// The object of the scene's main camera.
eng::GameObject* main_camera_object(const eng::Component& who);

/// Component T on the main camera's object.
template <class T>
T* on_main_camera(const eng::Component& who) {
  eng::GameObject* cam = main_camera_object(who);
  return cam ? cam->get<T>() : nullptr;
}

/// Switches a component on or off, if it is there.
inline void set_enabled(eng::Component* c, bool on) {
  if (c) c->enabled = on;
}

}  // namespace game
