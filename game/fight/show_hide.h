#pragma once
// Null-safe switches for the round controller's widgets and objects: a field the
// scene left empty was reported once when it was looked up, and then does nothing.

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/widgets.h"

namespace game::ui {

inline void set_shown(eng::GameObject* o, bool shown) {
  if (o) o->set_shown(shown);
}
inline void set_shown(eng::Component* c, bool shown) {
  if (c) c->object().set_shown(shown);
}
inline void show(eng::GameObject* o) { set_shown(o, true); }
inline void hide(eng::GameObject* o) { set_shown(o, false); }
inline void show(eng::Component* c) { set_shown(c, true); }
inline void hide(eng::Component* c) { set_shown(c, false); }

inline void set_text(eng::Text* t, std::string text) {
  if (t) t->text = std::move(text);
}

}  // namespace game::ui
