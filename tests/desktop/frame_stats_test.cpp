#include <gtest/gtest.h>

#include "desktop/frame_stats.h"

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

}  // namespace
