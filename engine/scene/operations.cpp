/*
 * Looks an operation up by name and runs it on a component, checking the argument's type first and
 * reporting an unknown name or wrong type as text.
 */
#include "engine/scene/operations.h"

#include "engine/scene/component.h"

namespace eng {

const Operation* OperationTable::find(std::string_view name) const {
  for (const auto& o : ops_)
    if (o.name == name) return &o;
  return nullptr;
}

std::string invoke(Component& target, std::string_view name, const OpArg& arg) {
  const Operation* o = target.operations().find(name);
  if (!o) return std::string(target.class_name()) + " has no operation " + std::string(name);
  // An operation without parameters accepts any argument and ignores it; the other kinds need an
  // exact match, or std::get inside call would throw.
  const bool fits = (o->kind == ArgKind::None) ||
                    (o->kind == ArgKind::Int && std::holds_alternative<int>(arg)) ||
                    (o->kind == ArgKind::String && std::holds_alternative<std::string>(arg));
  if (!fits) {
    const char* wanted = o->kind == ArgKind::Int ? "an integer" : "a string";
    return std::string(name) + " takes " + wanted;
  }
  o->call(target, arg);
  return {};
}

}  // namespace eng
