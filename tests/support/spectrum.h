#pragma once
// Measures of sound for the audio suites: energy by frequency band (one FFT over the
// whole signal) and true peak (4x oversampled).

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <span>
#include <vector>

namespace test {

inline void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

/// Power per FFT bin of `x` (zero-padded to a power of two), and the bin width in Hz.
struct Spectrum {
  std::vector<double> power;
  double bin_hz = 0.0;
  /// Energy between `lo` and `hi` Hz.
  double band(double lo, double hi) const {
    double e = 0.0;
    for (std::size_t k = 0; k < power.size(); ++k) {
      const double f = static_cast<double>(k) * bin_hz;
      if (f >= lo && f < hi) e += power[k];
    }
    return e;
  }
  double total() const { return band(0.0, 1e9); }
};

inline Spectrum spectrum(std::span<const float> x, double rate) {
  std::size_t n = 1;
  while (n < x.size()) n <<= 1;
  std::vector<std::complex<double>> a(n);
  for (std::size_t i = 0; i < x.size(); ++i) a[i] = x[i];
  fft(a);
  Spectrum s;
  s.bin_hz = rate / static_cast<double>(n);
  s.power.resize(n / 2 + 1);
  for (std::size_t k = 0; k <= n / 2; ++k) s.power[k] = std::norm(a[k]);
  return s;
}

/// The share of `x`'s energy between `lo` and `hi` Hz.
inline double band_share(std::span<const float> x, double rate, double lo, double hi) {
  const Spectrum s = spectrum(x, rate);
  const double total = s.total();
  return total > 0.0 ? s.band(lo, hi) / total : 0.0;
}

/// Peak of `x` between its samples too: 4x oversampled through a windowed sinc. Only
/// stretches whose samples reach `floor` are oversampled (a peak between samples is
/// never far above its neighbours).
inline double true_peak(std::span<const float> x, double floor = 0.0) {
  constexpr int kUp = 4, kTaps = 12;  // taps per side, in input samples
  double peak = 0.0;
  for (float s : x) peak = std::max(peak, static_cast<double>(std::abs(s)));
  const auto n = static_cast<long long>(x.size());
  for (long long i = 0; i + 1 < n; ++i) {
    if (std::max(std::abs(x[i]), std::abs(x[i + 1])) < floor) continue;
    for (int p = 1; p < kUp; ++p) {
      const double t = static_cast<double>(p) / kUp;
      double y = 0.0;
      for (int k = -kTaps + 1; k <= kTaps; ++k) {
        const long long j = i + k;
        if (j < 0 || j >= n) continue;
        const double d = t - k;
        const double sinc = std::sin(std::numbers::pi * d) / (std::numbers::pi * d);
        const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * d / (kTaps + 1));
        y += x[static_cast<std::size_t>(j)] * sinc * window;
      }
      peak = std::max(peak, std::abs(y));
    }
  }
  return peak;
}

}  // namespace test
