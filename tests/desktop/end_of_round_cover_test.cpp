// The end of a round is laid beside the fighters, not over them: from the knock-out
// on, while the "K.O." letters are up alone (measured every few frames), and 300, 700
// and 1100 frames after it, with the round's card up, neither the winner nor the fallen robot
// has a tenth of itself under the letters, the card or anything else on the screen,
// after a win and after a defeat, at a desktop window's size and a phone's wide
// screen. Skipped where no offscreen GL ES 3.0 context can be had.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kNoDesktopHere = 3;
// The frame of the knock-out: the script's frames are counted by --coverage-at.
constexpr int kFought = 240;
constexpr int kKnockOut = kFought + 1;
constexpr int kLettersFrames = 90;  // the letters alone, before the card comes
constexpr int kLettersEvery = 6;
constexpr int kCardAfter[] = {300, 700, 1100};
constexpr float kMostCovered = 0.1f;

struct Case {
  const char* name;
  const char* ends;  // the console line that ends the round
  int width, height;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"WinDesktop", "set lookatMe_B.health_B 0", 1280, 720},
    {"WinPhone", "set lookatMe_B.health_B 0", 844, 390},
    {"DefeatDesktop", "set scriptManager.health_A 0", 1280, 720},
    {"DefeatPhone", "set scriptManager.health_A 0", 844, 390},
};

class EndOfRoundCover : public ::testing::TestWithParam<Case> {};

TEST_P(EndOfRoundCover, NeitherRobotIsUnderTheLettersOrTheCard) {
  const Case& c = GetParam();
  test::TempDir dir;
  const std::string script = dir.file("script.txt");
  std::ofstream(script) << "frames " << kFought << "\n" << c.ends << "\n";
  std::string at;
  for (int f = kKnockOut; f <= kKnockOut + kLettersFrames; f += kLettersEvery) at += std::to_string(f) + ",";
  for (int after : kCardAfter) at += std::to_string(kKnockOut + after) + ",";
  at.pop_back();
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asan_options = std::string("ASAN_OPTIONS=") + (asan ? asan + std::string(":") : "") + "detect_leaks=0";
  const test::RunResult r = test::run_ringbots(
      {"--screenshot", dir.file("shot.png"), "--frames", std::to_string(kCardAfter[2] + 1), "--scene", "3",
       "--script", script, "--width", std::to_string(c.width), "--height", std::to_string(c.height), "--coverage",
       "Robo_A,Robo_B", "--coverage-at", at, "--quiet"},
      "", {"SDL_VIDEODRIVER=offscreen", asan_options});
  if (r.status == kNoDesktopHere) GTEST_SKIP() << "no offscreen GL ES 3.0 context on this machine";
  ASSERT_EQ(r.status, 0) << r.err;

  std::map<int, std::map<std::string, float>> covered;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    int frame = 0;
    char name[64] = {};
    float visible = 0, height = 0, under = 0;
    if (std::sscanf(line.c_str(), "at %d coverage %63s visible=%f height=%f covered=%f", &frame, name, &visible,
                    &height, &under) == 5)
      covered[frame][name] = under;
  }
  int measured = 0;
  for (const auto& [frame, robots] : covered)
    for (const auto& [robot, under] : robots) {
      ++measured;
      std::printf("  frame %5d (%4d after the knock-out) %s covered %.3f\n", frame, frame - kKnockOut, robot.c_str(),
                  under);
      EXPECT_LT(under, kMostCovered) << robot << ", " << frame - kKnockOut << " frames after the knock-out";
    }
  EXPECT_EQ(measured, 2 * (kLettersFrames / kLettersEvery + 1 + 3)) << "frames measured";
}

INSTANTIATE_TEST_SUITE_P(Ends, EndOfRoundCover, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
