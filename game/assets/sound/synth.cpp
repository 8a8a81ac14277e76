/*
 * Renders a voice sample by sample, taking pitch first, then the oscillator, the filters, and last
 * the envelope and gain. Phase, noise and filter memory are locals of render(), so each call
 * starts afresh and equal voices give equal samples. The remaining functions work on finished
 * buffers: the mixers add into one, while the filters and normalize rewrite theirs in place.
 */
#include "game/assets/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace game::sound {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kNoiseStepsPerCycle = 16;

// Each stage subtracts its length from t before the next. A zero attack or sustain fails its
// comparison, so it is skipped without dividing by zero.
double level(const Envelope& env, double t) {
  if (t < env.attack) return t / env.attack;
  t -= env.attack;
  if (t < env.sustain) return 1.0 + env.punch * (1.0 - t / env.sustain);
  t -= env.sustain;
  // Squared fall: sounds like a natural decay and lands exactly on zero.
  const double left = std::max(0.0, 1.0 - t / env.decay);
  return left * left;
}

// Smooths the jump of a square or saw edge across the sample it falls in,
// which keeps high notes from folding back as inharmonic whistles.
double blep(double phase, double step) {
  // Capped so the windows before and after the edge cannot overlap.
  step = std::min(step, 0.5);
  if (phase < step) {
    const double t = phase / step;
    // Runs from -1 at the edge to 0 one step later; the branch below rises from 0 to 1 on
    // approach.
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - step) {
    const double t = (phase - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Coefficient of a one-pole smoother with the given cutoff.
double pole(double cutoff_hz) {
  // Keeps the coefficient between 0 and 1 however far a sweep drives the cutoff; the upper limit
  // is 21600 Hz.
  const double hz = std::clamp(cutoff_hz, 10.0, 0.45 * kSampleRate);
  return 1.0 - std::exp(-kTwoPi * hz / kSampleRate);
}

}  // namespace

double seconds(const Envelope& env) { return env.attack + env.sustain + env.decay; }

std::vector<float> render(const Voice& v) {
  const auto count = static_cast<std::size_t>(std::ceil(seconds(v.env) * kSampleRate));
  std::vector<float> out(count);
  Rng rng(v.seed);
  double phase = 0.0;
  int noise_step = 0;
  double noise = rng.next_signed();
  double low1 = 0.0, low2 = 0.0, high = 0.0;

  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The floor comes before vibrato, which can still dip below it. A slide of -2 halves the pitch
    // after 0.5 s.
    double hz = std::max(v.min_hz, v.hz * std::exp2(v.slide * t));
    if (v.vibrato_depth != 0.0) hz *= std::exp2(v.vibrato_depth / 12.0 * std::sin(kTwoPi * v.vibrato_hz * t));

    const double dt = hz / kSampleRate;
    double x = 0.0;
    switch (v.wave) {
      case Wave::Square:
        // The square rises at phase 0 and falls at `duty`, hence the opposite signs. The fmod
        // measures phase from the falling edge: duty 0.25 at phase 0.25 gives 0.
        x = (phase < v.duty ? 1.0 : -1.0) + blep(phase, dt) - blep(std::fmod(phase + 1.0 - v.duty, 1.0), dt);
        break;
      case Wave::Saw:
        x = 2.0 * phase - 1.0 - blep(phase, dt);
        break;
      case Wave::Triangle:
        x = 1.0 - 4.0 * std::abs(phase - 0.5);
        break;
      case Wave::Sine:
        x = std::sin(kTwoPi * phase);
        break;
      case Wave::Noise:
        x = noise;
        break;
    }

    phase += dt;
    const bool wrapped = phase >= 1.0;
    phase -= std::floor(phase);
    const int step = static_cast<int>(phase * kNoiseStepsPerCycle);
    // A new level is drawn whenever the phase enters another sixteenth of the cycle. `wrapped`
    // catches a jump that lands in the same sixteenth one cycle later.
    if (wrapped || step != noise_step) {
      noise_step = step;
      noise = rng.next_signed();
    }

    if (v.lowpass_hz > 0.0) {
      // Two poles so sweeps are clearly heard.
      const double a = pole(v.lowpass_hz * std::exp2(v.lowpass_slide * t));
      low1 += a * (x - low1);
      low2 += a * (low1 - low2);
      x = low2;
    }
    if (v.highpass_hz > 0.0) {
      // `high` follows the lows, and subtracting it leaves the highs.
      high += pole(v.highpass_hz) * (x - high);
      x -= high;
    }
    // The envelope comes after the filters, so their ringing fades with it.
    out[i] = static_cast<float>(x * level(v.env, t) * v.gain);
  }
  return out;
}

void mix(std::vector<float>& dst, std::span<const float> src, std::size_t at, double gain) {
  // New samples are zero, ready to be added to. `src` must not view `dst`, as resizing may move
  // its storage.
  if (dst.size() < at + src.size()) dst.resize(at + src.size());
  for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += static_cast<float>(src[i] * gain);
}

void mix_looped(std::vector<float>& loop, std::span<const float> src, std::size_t at, double gain) {
  if (loop.empty()) return;
  // The modulo lets a sound longer than the loop wrap several times. With 100 samples, 20 added at
  // 90 fill 90 to 99, then 0 to 9.
  for (std::size_t i = 0; i < src.size(); ++i) loop[(at + i) % loop.size()] += static_cast<float>(src[i] * gain);
}

void block_dc(std::vector<float>& samples, double hz) {
  const double r = 1.0 - kTwoPi * hz / kSampleRate;
  double x1 = 0.0, y1 = 0.0;
  for (float& s : samples) {
    // On a steady input s - x1 is zero, so the output shrinks by r per sample, about 0.9987 at 10
    // Hz.
    const double y = s - x1 + r * y1;
    x1 = s;
    y1 = y;
    s = static_cast<float>(y);
  }
}

void high_pass(std::vector<float>& samples, double hz) {
  // The tangent makes the digital cutoff land exactly on `hz`, which must stay below half the
  // sample rate.
  const double w = std::tan(std::numbers::pi * hz / kSampleRate);
  const double q = std::numbers::sqrt2 / 2.0;
  const double n = 1.0 / (1.0 + w / q + w * w);
  const double a1 = 2.0 * (w * w - 1.0) * n, a2 = (1.0 - w / q + w * w) * n;
  double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
  for (float& s : samples) {
    const double y = n * (s - 2.0 * x1 + x2) - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = s;
    y2 = y1;
    y1 = y;
    s = static_cast<float>(y);
  }
}

void normalize(std::vector<float>& samples, double peak) {
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  // Silence would divide by zero below.
  if (loudest == 0.0f) return;
  const double scale = peak / loudest;
  for (float& s : samples) s = static_cast<float>(s * scale);
}

Rng::Rng(std::uint32_t seed) : state_(seed * 2654435761u ^ 0x9E3779B9u) {
  // Xorshift maps zero to zero, so a zero state would repeat forever.
  if (state_ == 0) state_ = 0x6D2B79F5u;
}

double Rng::next_signed() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

double Rng::uniform(double lo, double hi) { return lo + (hi - lo) * 0.5 * (next_signed() + 1.0); }

// Note 69 is A at 440 Hz; twelve notes up doubles it, so 81 gives 880.
double midi_hz(int midi_note) { return 440.0 * std::exp2((midi_note - 69) / 12.0); }

}  // namespace game::sound
