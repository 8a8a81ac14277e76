/*
 * The overloads that take an owner ask its missing() about the field and go on to the quiet ones
 * only when it is there.
 */
#include "game/shared/fields.h"

#include "engine/scene/game_object.h"
#include "engine/services/log.h"
#include "engine/ui/widgets.h"

namespace game {

void set_shown(eng::GameObject* field, bool shown) {
  if (field) field->set_shown(shown);
}

void set_shown(const eng::Component* field, bool shown) {
  if (field) field->object().set_shown(shown);
}

void set_text(eng::Text* field, std::string text) {
  if (field) field->text = std::move(text);
}

void set_shown(const eng::Component& owner, eng::GameObject* field, bool shown, std::string_view field_name) {
  if (!owner.missing(field, field_name)) set_shown(field, shown);
}

void set_shown(const eng::Component& owner, const eng::Component* field, bool shown, std::string_view field_name) {
  // The component is tested before object() is called on it, and a missing one goes on as a null
  // object, so one overload does the reporting for both.
  set_shown(owner, field ? &field->object() : nullptr, shown, field_name);
}

void set_text(const eng::Component& owner, eng::Text* field, std::string text, std::string_view field_name) {
  if (!owner.missing(field, field_name)) set_text(field, std::move(text));
}

}  // namespace game
