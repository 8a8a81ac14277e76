/*
 * Turns key names and badge words into one another for the input code. Both sides of a comparison
 * first go through squeezed_lower(), so case and blanks don't count. kAliases then lets one badge
 * word stand for a left and right pair, while kNamedKeys supplies the spelling handed back to
 * callers. Nothing here keeps state, so calls may come in any order.
 */
#include "engine/ui/key_names.h"

#include <cctype>

namespace eng {

namespace {

std::string squeezed_lower(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Matched after squeezing but returned exactly as written here, so the spelling must be SDL's.
const char* const kNamedKeys[] = {
    "Return",    "Keypad Enter", "Escape",    "Space",     "Backspace", "Tab",       "Left",      "Right",
    "Up",        "Down",         "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt",
    "Delete",    "Insert",       "Home",      "End",       "PageUp",    "PageDown",  "F1",        "F2",
    "F3",        "F4",           "F5",        "F6",        "F7",        "F8",        "F9",        "F10",
    "F11",       "F12",          "Keypad 0",  "Keypad 1",  "Keypad 2",  "Keypad 3",  "Keypad 4",  "Keypad 5",
    "Keypad 6",  "Keypad 7",     "Keypad 8",  "Keypad 9"};

// A badge's word for a pair of keys, and the keys it stands for.
struct Alias {
  // Compared with an already squeezed badge, so it must be lower case without blanks.
  const char* badge;
  const char* first;
  const char* second;
};
constexpr Alias kAliases[] = {{"enter", "Return", "Keypad Enter"}, {"esc", "Escape", "Escape"},
                              {"shift", "Left Shift", "Right Shift"}, {"ctrl", "Left Ctrl", "Right Ctrl"},
                              {"alt", "Left Alt", "Right Alt"}};

}  // namespace

std::optional<std::string> known_key_name(std::string_view name) {
  const std::string want = squeezed_lower(name);
  // Letters and digits need no table entry: "j" and " J " both give "J".
  if (want.size() == 1 && std::isalnum(static_cast<unsigned char>(want[0])))
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(want[0]))));
  for (const char* k : kNamedKeys)
    if (squeezed_lower(k) == want) return std::string(k);
  return std::nullopt;
}

bool badge_names_key(std::string_view badge, std::string_view key_name) {
  const std::string b = squeezed_lower(badge), k = squeezed_lower(key_name);
  // Without this an empty badge would equal an empty key name.
  if (b.empty()) return false;
  if (b == k) return true;
  for (const Alias& a : kAliases)
    if (b == a.badge) return k == squeezed_lower(a.first) || k == squeezed_lower(a.second);
  return false;
}

std::string key_for_badge(std::string_view badge) {
  const std::string b = squeezed_lower(badge);
  // Aliases go first because "Shift" is no key name itself; it gives "Left Shift". A badge that
  // neither table knows comes back unchanged.
  for (const Alias& a : kAliases)
    if (b == a.badge) return a.first;
  if (auto k = known_key_name(badge)) return *k;
  return std::string(badge);
}

bool is_enter_key(std::string_view key_name) { return badge_names_key("Enter", key_name); }

}  // namespace eng
