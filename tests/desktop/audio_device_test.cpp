#include <gtest/gtest.h>

#include "desktop/audio_device.h"
#include <cstdlib>

#include "engine/audio/audio.h"
#include "engine/services/log.h"

namespace {

constexpr int kLongest = 4800;

// Uneven frame times: the spans tile the clock's samples with no gap and no overlap.
TEST(AudioCursor, SpansTileTheClockExactly) {
  desk::AudioCursor cursor;
  double clock = 0.25;
  EXPECT_EQ(cursor.advance(clock, kLongest).frames, 0);  // the first call only takes its place
  std::int64_t expected_first = 12000;
  long long total = 0;
  for (int i = 0; i < 500; ++i) {
    clock += (i % 3 == 0) ? 1.0 / 60.0 : (i % 3 == 1) ? 0.013 : 0.0211;
    const desk::AudioCursor::Span s = cursor.advance(clock, kLongest);
    EXPECT_EQ(s.first, expected_first);
    expected_first += s.frames;
    total += s.frames;
  }
  EXPECT_EQ(expected_first, std::llround(clock * eng::kAudioRate));
  EXPECT_EQ(total, std::llround(clock * eng::kAudioRate) - 12000);
}

TEST(AudioCursor, ALongJumpSkipsAheadAndABackwardClockRestarts) {
  desk::AudioCursor cursor;
  cursor.advance(1.0, kLongest);
  const desk::AudioCursor::Span jump = cursor.advance(3.0, kLongest);
  EXPECT_EQ(jump.frames, kLongest);
  EXPECT_EQ(jump.first, 3 * eng::kAudioRate - kLongest);
  EXPECT_EQ(cursor.advance(3.0, kLongest).frames, 0);  // a paused clock: nothing new
  EXPECT_EQ(cursor.advance(0.5, kLongest).frames, 0);  // the mixer was reset
  EXPECT_EQ(cursor.advance(0.5 + 0.01, kLongest).frames, 480);
}

}  // namespace

namespace {

// Without a sound device the game goes on: one log line, and feeding is harmless.
TEST(AudioDevice, NoDeviceMeansOneLineAndSilence) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  eng::Log log;
  {
    desk::AudioDevice device(log);
    EXPECT_FALSE(device.is_open());
    eng::Mixer mixer;
    for (int i = 0; i < 10; ++i) {
      mixer.advance(1.0 / 60.0);
      device.feed(nullptr, mixer);
    }
  }
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  ASSERT_EQ(log.history().size(), 1u);
  EXPECT_EQ(log.history()[0].rfind("no sound: ", 0), 0u) << log.history()[0];
}

}  // namespace

namespace {

// The page's queue depth: the cushion at an even 60 a second, deeper after a long gap
// (with a margin), never past the most, and back to the cushion once long gaps stop.
TEST(QueueDepth, OutlastsTheLongestGapLatelyWithinItsBounds) {
  constexpr double kLeast = 0.12, kMost = 0.3, kFrame = 1.0 / 60.0;
  desk::QueueDepth depth(kLeast, kMost);
  for (int i = 0; i < 60; ++i) EXPECT_DOUBLE_EQ(depth.after_frame(kFrame), kLeast);
  EXPECT_NEAR(depth.after_frame(0.15), 0.15 + desk::QueueDepth::kMargin, 1e-9);
  EXPECT_GT(depth.after_frame(kFrame), 0.17);  // remembered
  EXPECT_DOUBLE_EQ(depth.after_frame(2.0), kMost);
  EXPECT_DOUBLE_EQ(depth.after_frame(-1.0), kMost);  // a nonsense gap changes nothing
  int frames = 0;
  while (depth.after_frame(kFrame) > kLeast && frames < 100000) ++frames;
  // Forgotten over some seconds of even frames, not at once.
  EXPECT_GT(frames, 600);
  EXPECT_LT(frames, 6000);
}

}  // namespace

