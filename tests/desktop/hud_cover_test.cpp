// The fight's controls never hide the fighters: over the first fifteen seconds of
// round 1 (robot B walks in, attacks, robot A reels), measured every quarter of a
// second at a desktop window's size and a phone's wide screen, no robot has more
// than 2 % of itself under a button, a bar or a text's letters. Skipped where no
// offscreen GL ES 3.0 context can be had.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kNoDesktopHere = 3;

struct Screen {
  const char* name;
  int width, height;
};

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

class HudCover : public ::testing::TestWithParam<Screen> {};

TEST_P(HudCover, BothRobotsStayClearOfTheControlsOverARound) {
  const Screen& s = GetParam();
  test::TempDir dir;
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asan_options = std::string("ASAN_OPTIONS=") + (asan ? asan + std::string(":") : "") + "detect_leaks=0";
  const test::RunResult r = test::run_ringbots(
      {"--screenshot", dir.file("shot.png"), "--frames", "900", "--coverage-every", "15", "--scene", "3", "--width",
       std::to_string(s.width), "--height", std::to_string(s.height), "--coverage", "Robo_A,Robo_B", "--quiet"},
      "", {"SDL_VIDEODRIVER=offscreen", asan_options});
  if (r.status == kNoDesktopHere) GTEST_SKIP() << "no offscreen GL ES 3.0 context on this machine";
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  int measured = 0;
  for (std::string line; std::getline(lines, line);) {
    int frame = 900;
    char name[64] = {};
    float visible = 0.0f, height = 0.0f, covered = 0.0f;
    const char* at = line.c_str();
    if (line.rfind("frame ", 0) == 0 && std::sscanf(at, "frame %d", &frame) == 1) at = std::strchr(at + 6, ' ') + 1;
    if (std::sscanf(at, "coverage %63s visible=%f height=%f covered=%f", name, &visible, &height, &covered) != 4)
      continue;
    ++measured;
    EXPECT_LT(covered, 0.02f) << name << " is " << covered * 100.0f << " % under the controls at frame " << frame;
  }
  EXPECT_EQ(measured, 2 * 60) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudCover,
                         ::testing::Values(Screen{"Desktop1280x720", 1280, 720}, Screen{"Phone844x390", 844, 390}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
