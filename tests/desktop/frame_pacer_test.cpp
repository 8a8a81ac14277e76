// The real-time loop's pace without vsync: one frame per display refresh on average,
// whatever the sleep's granularity, and no frames while nothing would change on screen.
#include <gtest/gtest.h>

#include <cmath>

#include "desktop/frame_pacer.h"

namespace {

TEST(FramePeriod, TheDisplaysRateOrSixtyWhenUnknown) {
  EXPECT_DOUBLE_EQ(desk::frame_period(60), 1.0 / 60.0);
  EXPECT_DOUBLE_EQ(desk::frame_period(144), 1.0 / 144.0);
  EXPECT_DOUBLE_EQ(desk::frame_period(0), 1.0 / 60.0);
  EXPECT_DOUBLE_EQ(desk::frame_period(-5), 1.0 / 60.0);
}

// A loop on a simulated clock: each frame takes `work` seconds, each rest lasts as long
// as a millisecond sleep gives (whole milliseconds, rounded down, then a wake-up late by
// up to 0.9 ms in a fixed pattern).
double seconds_for(int frames, double period, double work) {
  desk::FramePacer pacer(period);
  double now = 0.0;
  pacer.restart(now);
  for (int i = 0; i < frames; ++i) {
    now += work;
    const double rest = pacer.rest_after(now);
    EXPECT_GE(rest, 0.0);
    now += std::floor(rest * 1000.0) / 1000.0 + 0.0003 * (i % 4);
  }
  return now;
}

TEST(FramePacer, KeepsToTheRefreshRateOnAverage) {
  // 600 frames of 2 ms work at 60 Hz: ten seconds, within one frame.
  EXPECT_NEAR(seconds_for(600, 1.0 / 60.0, 0.002), 10.0, 1.0 / 60.0);
  EXPECT_NEAR(seconds_for(1440, 1.0 / 144.0, 0.001), 10.0, 1.0 / 144.0);
}

TEST(FramePacer, AFrameThatRanLongIsNotCaughtUpOnWithShortOnes) {
  desk::FramePacer pacer(0.01);
  pacer.restart(0.0);
  EXPECT_NEAR(pacer.rest_after(0.002), 0.008, 1e-12);
  EXPECT_DOUBLE_EQ(pacer.rest_after(0.05), 0.0);    // due at 0.02, done at 0.05
  EXPECT_NEAR(pacer.rest_after(0.052), 0.008, 1e-12);  // the next one a full period later
}

TEST(FramePacer, RestartingAfterAWaitForgetsTheTimeAway) {
  desk::FramePacer pacer(0.01);
  pacer.restart(0.0);
  pacer.rest_after(0.001);
  pacer.restart(30.0);  // the window was minimised for half a minute
  EXPECT_NEAR(pacer.rest_after(30.004), 0.006, 1e-9);
}

TEST(VsyncCheck, AFrameRateFarAboveTheRefreshGivesAnIgnoredSwapAway) {
  desk::VsyncCheck ignored(1.0 / 60.0);
  bool holds = true;
  for (int i = 0; i < desk::VsyncCheck::kFrames; ++i) holds = ignored.holds(0.003);
  EXPECT_FALSE(holds);
  EXPECT_FALSE(ignored.holds(1.0)) << "once found out, for good";

  // Held to the refresh, or slower than it (a busy machine): the swap is believed.
  desk::VsyncCheck held(1.0 / 60.0), slow(1.0 / 60.0);
  for (int i = 0; i < 10 * desk::VsyncCheck::kFrames; ++i) {
    EXPECT_TRUE(held.holds(1.0 / 60.0 + (i % 3 - 1) * 0.002)) << i;
    EXPECT_TRUE(slow.holds(0.05)) << i;
  }
}

struct WaitCase {
  const char* name;
  desk::WindowState window;
  bool wait;
};

class WaitForEvents : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitForEvents, OnlyWhileNothingWouldChangeOnScreen) {
  EXPECT_EQ(desk::wait_for_events(GetParam().window), GetParam().wait);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WaitForEvents,
    ::testing::Values(WaitCase{"InFront", {}, false},
                      WaitCase{"Hidden", {.hidden = true}, true},
                      WaitCase{"Minimised", {.minimised = true}, true},
                      // Losing focus presses pause; until the pause has taken, frames go on.
                      WaitCase{"UnfocusedNotYetPaused", {.focused = false}, false},
                      WaitCase{"UnfocusedAndPaused", {.focused = false, .paused = true}, true},
                      // Paused by the player with the window in front: the pause panel is live.
                      WaitCase{"PausedInFront", {.paused = true}, false},
                      WaitCase{"UncoveredWhilePaused", {.focused = false, .paused = true, .exposed = true}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
