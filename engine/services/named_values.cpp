/*
 * Turns single values into text and back; each parser takes the whole text or answers nullopt, so
 * "12x" is no integer.
 */
#include "engine/services/named_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/compat/charconv.h"

namespace eng {

// Six significant digits at most, so not every float reads back the same: 1234567 becomes
// "1.23457e+06".
std::string format_value(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}
std::string format_value(int v) { return std::to_string(v); }
std::string format_value(bool v) { return v ? "true" : "false"; }

std::optional<float> parse_float(std::string_view text) {
  float v = 0;
  auto [p, ec] = compat::from_chars_float(text.data(), text.data() + text.size(), v);
  // The parser may stop early or yield an infinity or NaN; all of these are refused.
  if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> parse_int(std::string_view text) {
  int v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<bool> parse_bool(std::string_view text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

}  // namespace eng
