/*
 * Keeps the joystick axes and held keys in ordered maps and sets that are searched by string_view
 * without building a string.
 */
#include "engine/services/input.h"

#include <algorithm>

namespace eng {

float Input::axis(std::string_view name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::set_axis(const std::string& name, float value) { axes_[name] = std::clamp(value, -1.0f, 1.0f); }

bool Input::key_held(std::string_view key) const { return keys_.find(key) != keys_.end(); }

void Input::set_key(const std::string& key, bool held) {
  if (held)
    keys_.insert(key);
  else
    keys_.erase(key);
}

// Leaves a key being listened for, and one already caught, as they are.
void Input::clear() {
  axes_.clear();
  keys_.clear();
}

}  // namespace eng
