// A short fight's blows, mixed headless from the built sounds the way the desktop
// pulls them: after each frame, the stretch of the audio clock that frame leads into.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/fight/scriptManager.h"
#include "tests/game/audio/sound_scene.h"

namespace {

using game::scriptManager;

// Well above the 16-bit floor, well below every blow's attack.
constexpr float kAudible = 0.01f;

struct Window {
  double at;  // seconds since the fight opened
  float peak;
};

// Loudest window starting in [from, to).
float loudest(const std::vector<Window>& mix, double from, double to) {
  float peak = 0.0f;
  for (const Window& w : mix)
    if (w.at >= from && w.at < to) peak = std::max(peak, w.peak);
  return peak;
}

TEST(FightMix, BlowsAreHeardWhereRequestedAndNothingElse) {
  test::BlowsScene s;
  s.use_built_audio();
  s.frames(1);
  const double opened = s.now();

  // Robot B's inverted kick holds its request 0.8 s from 0.5 s; the player taps punch
  // at 2.0 s for 0.1 s, heard 0.45 s after the release. No music in this scene.
  std::vector<Window> mix;
  for (int f = 0; f < 240; ++f) {
    const double t = s.now() - opened;
    scriptManager::PlayInvertedKickSound_B = t >= 0.5 && t < 1.3;
    scriptManager::PlayPunchSound = t >= 2.0 && t < 2.1;
    s.frames(1);
    mix.push_back({s.now() - opened, s.peak(s.now(), test::kFrame)});
  }

  const double kick = s.sen->clip->length();  // "Super Kick", played once
  const double punch = s.mine->clip->length();  // "Short Punch"
  EXPECT_EQ(loudest(mix, 0.0, 0.5), 0.0f);
  EXPECT_GT(loudest(mix, 0.5, 0.6), kAudible);  // the kick's swing starts softly
  EXPECT_EQ(loudest(mix, 0.5 + kick + 0.05, 2.5), 0.0f);  // through the punch's delay
  EXPECT_GT(loudest(mix, 2.57, 2.7), kAudible);
  EXPECT_EQ(loudest(mix, 2.55 + punch + 0.05, 4.0), 0.0f);
}

}  // namespace
