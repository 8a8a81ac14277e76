#pragma once
// std::from_chars for a float or a double, or where the standard library has none (emscripten's
// libc++ for the browser build), the same strict reading through strtof: the whole
// text in plain decimal or exponent form, no blanks, no '+', no hex.

#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace eng::compat {

template <class Real>
std::from_chars_result from_chars_real(const char* first, const char* last, Real& value) {
  static_assert(std::is_floating_point_v<Real>);
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value);
#else
  const std::string text(first, last);
  if (text.empty() || text.find_first_of(" \t\n\v\f\r+xX") != std::string::npos) return {first, std::errc::invalid_argument};
  char* end = nullptr;
  const Real parsed = std::is_same_v<Real, float> ? std::strtof(text.c_str(), &end) : std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  value = parsed;
  return {first + (end - text.c_str()), std::errc()};
#endif
}

inline std::from_chars_result from_chars_float(const char* first, const char* last, float& value) {
  return from_chars_real(first, last, value);
}

/// std::from_chars for any number: integers straight through, reals as above.
template <class T>
std::from_chars_result from_chars_number(const char* first, const char* last, T& value) {
  if constexpr (std::is_floating_point_v<T>)
    return from_chars_real(first, last, value);
  else
    return std::from_chars(first, last, value);
}

}  // namespace eng::compat
