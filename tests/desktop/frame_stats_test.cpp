#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/frame_stats.h"
#include "tests/support/run_binary.h"

namespace {

TEST(FrameStats, MedianPercentileAndRate) {
  // 100 frames: 98 of 10 ms, one of 20 and one of 50; the 99th by rank is the 20.
  std::vector<double> ms(98, 10.0);
  ms.push_back(50.0);
  ms.push_back(20.0);
  const desk::FrameStats s = desk::summarize(ms);
  EXPECT_EQ(s.frames, 100);
  EXPECT_DOUBLE_EQ(s.median_ms, 10.0);
  EXPECT_DOUBLE_EQ(s.p99_ms, 20.0);
  EXPECT_NEAR(s.fps, 100.0 / 1.05, 1e-9);
  EXPECT_EQ(desk::describe(s), "100 frames: median 10.00 ms, p99 20.00 ms, 95.2 fps");
}

TEST(FrameStats, EvenCountMedianAndTinyRuns) {
  EXPECT_DOUBLE_EQ(desk::summarize({4.0, 1.0, 3.0, 2.0}).median_ms, 2.5);
  const desk::FrameStats one = desk::summarize({7.0});
  EXPECT_DOUBLE_EQ(one.median_ms, 7.0);
  EXPECT_DOUBLE_EQ(one.p99_ms, 7.0);
  const desk::FrameStats none = desk::summarize({});
  EXPECT_EQ(none.frames, 0);
  EXPECT_DOUBLE_EQ(none.fps, 0.0);
}

TEST(FrameStats, ReportTellsTheGameAgainstTheFloor) {
  desk::FrameReport r;
  r.game = desk::summarize({10.0, 12.0, 30.0});
  r.floor = desk::summarize({8.0, 8.0, 9.0});
  r.scale_median = 0.85f;
  r.scale_lowest = 0.7f;
  EXPECT_EQ(desk::describe(r),
            "3 frames: median 12.00 ms, p99 30.00 ms, 57.7 fps; floor median 8.00 ms; median/floor 1.50, "
            "p99/floor 3.75; 3D scale 0.85 (lowest 0.70)");
}

// --frame-stats prints its figures alone; the game's debug lines (a scene's load writes
// some) reach the terminal only with --verbose, and never on the figures' stream.
TEST(FrameStats, TheRunPrintsItsLineApartFromTheGamesLog) {
  const char* asan = std::getenv("ASAN_OPTIONS");
  // The leak checker trips over the GL driver's thread storage at exit (see the screenshots' test).
  const std::string asan_options = std::string("ASAN_OPTIONS=") + (asan ? asan + std::string(":") : "") + "detect_leaks=0";
  const std::vector<std::string> env{"SDL_VIDEODRIVER=offscreen", asan_options};
  struct Case {
    bool verbose;
    bool log_shown;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    std::vector<std::string> args{"--frame-stats", "4", "--scene", "3"};
    if (c.verbose) args.push_back("--verbose");
    const test::RunResult r = test::run_ringbots(args, "", env);
    if (r.status == 3) GTEST_SKIP() << "no offscreen GL ES 3.0 context here";
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream out(r.out);
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u) << r.out;
    EXPECT_EQ(lines[0].rfind("4 frames: median ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("; 3D scale "), std::string::npos) << lines[0];
    EXPECT_EQ(r.err.find("My Audio Source") != std::string::npos, c.log_shown) << "verbose " << c.verbose << ": " << r.err;
  }
}

}  // namespace
