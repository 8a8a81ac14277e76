#pragma once
// Readable, stable names for parameterised cases, so that a name copied from one run
// matches in the next (`ctest -R`, --gtest_filter):
//
//   INSTANTIATE_TEST_SUITE_P(Awards, RoundWin, ::testing::Values(...),
//                            [](const auto& info) { return test::case_name("scene", info.param.scene); });
//
// Parts are joined by '_'; numbers print as %g with '.' as 'p' and '-' as "minus"
// (2.9 gives "2p9"); any other character that is not a letter or digit becomes '_'.

#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

namespace test {

namespace detail {

inline void append_text(std::string& out, std::string_view text) {
  for (char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
      out += c;
    else if (c == '.')
      out += 'p';
    else if (c == '-')
      out += "minus";
    else
      out += '_';
  }
}

template <class T>
void append_part(std::string& out, const T& part) {
  if (!out.empty()) out += '_';
  if constexpr (std::is_same_v<T, bool>) {
    out += part ? "true" : "false";
  } else if constexpr (std::is_arithmetic_v<T>) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(part));
    append_text(out, buf);
  } else {
    append_text(out, std::string_view(part));
  }
}

}  // namespace detail

template <class... Parts>
std::string case_name(const Parts&... parts) {
  std::string out;
  (detail::append_part(out, parts), ...);
  return out.empty() ? "case" : out;
}

/// `name` when the flag is set, "no_<name>" when not.
inline std::string flag(bool on, const std::string& name) { return on ? name : "no_" + name; }

}  // namespace test
