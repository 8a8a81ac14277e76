#include "engine/audio/limiter.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace eng {

float Limiter::static_gain(float level) {
  // Most of a fight is under the knee: no logarithms for it.
  static const float knee_start = kCeiling * std::pow(10.0f, -0.5f * kKneeDb / 20.0f);
  if (!(level > knee_start)) return 1.0f;
  // Level over the ceiling in dB; the quadratic knee bends from 1:1 into a flat top.
  const float over = 20.0f * std::log10(level / kCeiling);
  const float half = 0.5f * kKneeDb;
  if (over <= -half) return 1.0f;
  const float out = over < half ? over - (over + half) * (over + half) / (2.0f * kKneeDb) : 0.0f;
  // Rounding, on the way back from dB or in the multiplication that applies the gain,
  // must not nudge a peak over the ceiling: a few steps of float precision spare.
  return std::min(std::pow(10.0f, (out - over) / 20.0f), kCeiling / level * (1.0f - 1e-6f));
}

void Limiter::apply(std::span<const float> bus, float* out, int frames) {
  const int total = kPreRoll + frames + kLookahead;
  if (frames <= 0 || bus.size() < static_cast<std::size_t>(total) * 2) return;

  // The gain each frame's own peak asks for.
  std::vector<float> gain(static_cast<std::size_t>(total));
  for (int i = 0; i < total; ++i)
    gain[i] = static_gain(std::max(std::abs(bus[2 * i]), std::abs(bus[2 * i + 1])));

  // Hold: the lowest gain of the last kHold frames (a running minimum).
  std::deque<int> lows;
  std::vector<float> held(gain.size());
  for (int i = 0; i < total; ++i) {
    while (!lows.empty() && gain[lows.back()] >= gain[i]) lows.pop_back();
    lows.push_back(i);
    if (lows.front() <= i - kHold) lows.pop_front();
    held[i] = gain[lows.front()];
  }
  // Release forwards, then attack backwards: straight ramps that never rise above
  // the held gain, so every frame gets at most the gain its own peak allows.
  constexpr float kUp = 1.0f / kRelease;
  constexpr float kDown = 1.0f / kLookahead;
  for (int i = 1; i < total; ++i) held[i] = std::min({held[i], held[i - 1] + kUp, 1.0f});
  for (int i = total - 2; i >= 0; --i) held[i] = std::min(held[i], held[i + 1] + kDown);

  for (int j = 0; j < frames; ++j) {
    const int i = kPreRoll + j;
    out[2 * j] = bus[2 * i] * held[i];
    out[2 * j + 1] = bus[2 * i + 1] * held[i];
  }
}

}  // namespace eng
