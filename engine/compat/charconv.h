#pragma once
// std::from_chars for a float, or where the standard library has none (emscripten's
// libc++ for the browser build), the same strict reading through strtof: the whole
// text in plain decimal or exponent form, no blanks, no '+', no hex.

#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace eng::compat {

inline std::from_chars_result from_chars_float(const char* first, const char* last, float& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  const std::string text(first, last);
  if (text.empty() || text.find_first_of(" \t\n\v\f\r+xX") != std::string::npos) return {first, std::errc::invalid_argument};
  char* end = nullptr;
  const float parsed = std::strtof(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  value = parsed;
  return {first + (end - text.c_str()), std::errc()};
#endif
}

}  // namespace eng::compat
