#pragma once
// Keys by name, spelled as SDL spells them ("Return", "Keypad Enter", "Left Shift",
// "J"), and the key badges buttons carry ("Enter", "Shift", "Esc", "J"). The desktop,
// the browser page and the console all name keys this way, so they share one mapping.

#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// The key's name as SDL spells it, for any spelling of a key the game knows
/// (case and blanks do not count: "left shift", "KEYPAD ENTER"); none for others.
std::optional<std::string> known_key_name(std::string_view name);
/// Whether a button's badge names this key: "Enter" stands for both Enter keys,
/// "Shift", "Ctrl" and "Alt" for either of theirs, "Esc" for Escape.
bool badge_names_key(std::string_view badge, std::string_view key_name);
/// The key a player reads off the badge ("Return" for "Enter", "Left Shift" for "Shift").
std::string key_for_badge(std::string_view badge);
/// The two keys that take a panel's default button.
bool is_enter_key(std::string_view key_name);

}  // namespace eng
