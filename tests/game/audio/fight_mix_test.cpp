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

TEST(FightMix, BlowsAreHeardWhereTheySwingAndLandAndNothingElse) {
  test::BlowsScene s;
  s.use_built_audio();
  scriptManager::health_A = 100.0f;
  s.frames(1);
  const double opened = s.now();

  // Robot B's inverted kick holds its request 0.8 s from 0.5 s and lands at 1.0 s; the
  // player taps punch at 2.0 s for 0.1 s and misses. No music in this scene.
  std::vector<Window> mix;
  for (int f = 0; f < 240; ++f) {
    const double t = s.now() - opened;
    scriptManager::PlayInvertedKickSound_B = t >= 0.5 && t < 1.3;
    scriptManager::PlayPunchSound = t >= 2.0 && t < 2.1;
    if (f == 60) scriptManager::health_A = 95.0f;
    s.frames(1);
    mix.push_back({s.now() - opened, s.peak(s.now(), test::kFrame)});
  }

  const double impact = s.engine->audio_resources().load("Super Kick", s.engine->log())->length();
  EXPECT_EQ(loudest(mix, 0.0, 0.5), 0.0f);
  EXPECT_GT(loudest(mix, 0.5, 0.75), kAudible);  // the swing
  EXPECT_EQ(loudest(mix, 0.9, 0.98), 0.0f);  // the swing is over, the kick not yet home
  EXPECT_GT(loudest(mix, 1.0, 1.05), 0.3f);  // the impact, at its contact
  EXPECT_EQ(loudest(mix, 1.02 + impact + 0.02, 2.0), 0.0f);
  EXPECT_GT(loudest(mix, 2.0, 2.1), kAudible);  // the punch's swing, and no impact
  EXPECT_EQ(loudest(mix, 2.4, 4.0), 0.0f);
}

}  // namespace
