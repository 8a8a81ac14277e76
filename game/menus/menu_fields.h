#pragma once
// Showing, hiding and writing the objects and texts that menu components hold in
// fields. A field the scene left empty is the scene's fault: one debug log line
// naming it, and the call goes on without it.

#include <string>
#include <string_view>

namespace eng {
class Component;
class GameObject;
class Text;
}  // namespace eng

namespace game {

/// The one log line for an empty field.
void report_missing(const eng::Component& owner, std::string_view field_name);
void set_shown(const eng::Component& owner, eng::GameObject* field, bool shown, std::string_view field_name);
/// The object a widget or other component sits on.
void set_shown(const eng::Component& owner, const eng::Component* field, bool shown, std::string_view field_name);
void set_text(const eng::Component& owner, eng::Text* field, std::string text, std::string_view field_name);

}  // namespace game
