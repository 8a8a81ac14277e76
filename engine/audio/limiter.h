#pragma once
// The master bus's last stage. Sources are summed in float, where nothing clips; the
// limiter then brings the sum under full scale. Below its soft knee it leaves the
// sound exactly as it is, so a lone blow or the music keeps its level; above the knee
// the gain is down by the time a peak arrives (it looks a little ahead), holds over
// a few cycles of the lowest notes, so booms are not torn apart, and comes back up
// over the release.
//
//   std::vector<float> bus = ...;  // Limiter::kPreRoll frames, then `frames`, then kLookahead
//   Limiter::apply(bus, out, frames);
//
// The output depends only on the bus around it, never on what was rendered before, so
// any stretch of the audio clock mixes to the same samples, however it is cut up.

#include <span>

namespace eng {

struct Limiter {
  /// No output sample reaches this: -1.5 dBFS, so that the peaks between samples,
  /// which a player's converter and any lossy encoder make, stay under -1 dBTP.
  static constexpr float kCeiling = 0.8414f;
  /// Width of the soft knee in dB, centred on the ceiling: below -2.5 dBFS nothing changes.
  static constexpr float kKneeDb = 2.0f;
  static constexpr int kLookahead = 96;  ///< 2 ms: the gain is down before the peak
  static constexpr int kHold = 1024;     ///< 21 ms: a 50 Hz boom's whole cycle
  static constexpr int kRelease = 4800;  ///< 100 ms to come back from silence to full gain
  /// Frames of bus needed before the first output frame.
  static constexpr int kPreRoll = kHold + kRelease;

  /// The knee's gain for a peak of `level` (linear): 1 below the knee, and never lets
  /// `level * gain` reach above the ceiling.
  static float static_gain(float level);

  /// Writes `frames` limited stereo frames to `out` from `bus`, which holds
  /// kPreRoll + frames + kLookahead interleaved stereo frames.
  static void apply(std::span<const float> bus, float* out, int frames);
};

}  // namespace eng
