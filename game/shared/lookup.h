#pragma once
// Look-ups components make once, at creation or start-up. A miss is a fault of the
// scene: reported once against who looked (Component::report_missing), then null.

#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace game {

/// The active object named `name`.
eng::GameObject* find_named(const eng::Component& who, std::string_view name);
/// The active object tagged `tag`.
eng::GameObject* find_tagged(const eng::Component& who, std::string_view tag);
/// Widget or other component W on the object named `name`, hidden or not.
template <class W>
W* widget_named(const eng::Component& who, std::string_view name) {
  eng::GameObject* o = who.scene().find_any(name);
  W* w = o ? o->get<W>() : nullptr;
  who.missing(w, name);
  return w;
}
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
