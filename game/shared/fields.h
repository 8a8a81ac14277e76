#pragma once
// Showing, hiding and writing the objects and texts that components hold in fields.
// A field the scene left empty never crashes: the call just does nothing. Given the
// owner and the field's name, it also reports the field once against its owner
// (Component::report_missing); without them it stays quiet, for fields already
// reported when they were looked up.

#include <string>
#include <string_view>

namespace eng {
class Component;
class GameObject;
class Text;
}  // namespace eng

namespace game {

// Quiet: an empty field does nothing.
void set_shown(eng::GameObject* field, bool shown);
/// The object a widget or other component sits on.
void set_shown(const eng::Component* field, bool shown);
void set_text(eng::Text* field, std::string text);
inline void show(eng::GameObject* field) { set_shown(field, true); }
inline void hide(eng::GameObject* field) { set_shown(field, false); }
inline void show(const eng::Component* field) { set_shown(field, true); }
inline void hide(const eng::Component* field) { set_shown(field, false); }

// Reporting: an empty field is logged against its owner, then does nothing.
void set_shown(const eng::Component& owner, eng::GameObject* field, bool shown, std::string_view field_name);
void set_shown(const eng::Component& owner, const eng::Component* field, bool shown, std::string_view field_name);
void set_text(const eng::Component& owner, eng::Text* field, std::string text, std::string_view field_name);

}  // namespace game
