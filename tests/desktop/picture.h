#pragma once
// The picture as a test reads it: the next frame drawn by a hidden session, and
// contrast as the accessibility guidelines measure it (the relative luminance of an
// sRGB colour, and the ratio of two luminances, 1:1 to 21:1).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "desktop/png.h"
#include "desktop/session.h"
#include "tests/support/fixture.h"
#include "tests/support/temp_dir.h"

namespace test {

/// Runs one frame and reads back what the session drew (through a file in `dir`).
inline desk::Pixels next_picture(eng::Engine& engine, const desk::Session& session, const TempDir& dir) {
  run_frames(engine, 1);
  std::string why;
  const std::string path = dir.file("shot.png");
  EXPECT_TRUE(session.write_png(path, why)) << why;
  auto p = desk::read_png(path);
  return p ? *p : desk::Pixels{};
}

/// Relative luminance 0..1 of a pixel's sRGB bytes (red, green, blue).
inline double luminance(const std::uint8_t* c) {
  auto linear = [](std::uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
}

/// The contrast ratio of two relative luminances, the lighter over the darker.
inline double contrast_ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

}  // namespace test
