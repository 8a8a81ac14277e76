#pragma once
// Values in the console's format, written and read back: bools true / false,
// integers in decimal, floats as %g. Every console name lives in one registry
// (static_value.h).

#include <optional>
#include <string>
#include <string_view>

namespace eng {

std::string format_value(float v);
std::string format_value(int v);
std::string format_value(bool v);
std::optional<float> parse_float(std::string_view text);
std::optional<int> parse_int(std::string_view text);
std::optional<bool> parse_bool(std::string_view text);

}  // namespace eng
