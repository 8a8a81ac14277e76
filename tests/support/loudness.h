#pragma once
// Loudness as broadcast meters read it (ITU-R BS.1770-4): the signal K-weighted (a
// high shelf for the head, a high-pass under 100 Hz), its mean square in 400 ms blocks
// every 100 ms, blocks under -70 LUFS left out and then those 10 LU under the rest.
// The game's mix has its two channels alike, so a mono signal is read as the stereo
// pair it plays as (+3 dB over one channel).

#include <cmath>
#include <span>
#include <vector>

namespace test {

/// Integrated loudness in LUFS of a mono signal at 48 kHz played on both channels;
/// -inf for silence.
inline double integrated_loudness(std::span<const float> x) {
  constexpr int kRate = 48000;
  // The two K-weighting stages' coefficients at 48 kHz, as the standard gives them.
  struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double in) {
      const double out = b0 * in + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1;
      x1 = in;
      y2 = y1;
      y1 = out;
      return out;
    }
  };
  Biquad shelf{1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585};
  Biquad high_pass{1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
  std::vector<double> squared(x.size());
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double k = high_pass(shelf(x[i]));
    squared[i] = k * k;
  }

  constexpr std::size_t kBlock = kRate * 4 / 10, kStep = kRate / 10;
  std::vector<double> blocks;  // mean square of each block, both channels summed
  double sum = 0.0;
  for (std::size_t i = 0; i < squared.size(); ++i) {
    sum += squared[i];
    if (i >= kBlock) sum -= squared[i - kBlock];
    if (i + 1 >= kBlock && (i + 1 - kBlock) % kStep == 0) blocks.push_back(2.0 * std::max(sum, 0.0) / kBlock);
  }
  const auto lufs = [](double mean_square) { return -0.691 + 10.0 * std::log10(mean_square); };
  const auto gated_mean = [&](double gate) {
    double total = 0.0;
    int n = 0;
    for (double b : blocks)
      if (b > 0.0 && lufs(b) > gate) {
        total += b;
        ++n;
      }
    return n ? total / n : 0.0;
  };
  const double absolute = gated_mean(-70.0);
  if (absolute <= 0.0) return -INFINITY;
  const double relative = gated_mean(lufs(absolute) - 10.0);
  return relative > 0.0 ? lufs(relative) : -INFINITY;
}

}  // namespace test
