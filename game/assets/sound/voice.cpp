// The announcer: espeak-ng's reading of a line, made into a robot. A ring modulator
// gives the voice its buzzing, metallic edge; a few short combs make it ring as if
// spoken inside a steel box.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "game/assets/sound/recipes.h"
#include "game/assets/sound/synth.h"

namespace game::sound {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

constexpr double kCarrierHz = 75.0;  // low enough to keep the words, high enough to buzz
constexpr double kDry = 0.45;
constexpr double kRinged = 0.9;
constexpr std::array kCombMs{3.1, 4.7, 6.3, 8.9};  // short and unrelated: a metallic box
constexpr double kCombFeedback = 0.62;
constexpr double kReverbWet = 0.4;
constexpr double kTailSeconds = 0.15;
constexpr float kSilence = 0.01f;  // quieter than this at either end is trimmed

double pole(double hz) { return 1.0 - std::exp(-kTwoPi * hz / kSampleRate); }

// Linear steps to the game's rate, then a lowpass against the steps' images.
std::vector<float> to_game_rate(const Recording& speech) {
  if (speech.rate <= 0 || speech.samples.empty()) throw std::invalid_argument("empty speech");
  const double step = static_cast<double>(speech.rate) / kSampleRate;
  const auto n = static_cast<std::size_t>(static_cast<double>(speech.samples.size()) / step);
  std::vector<float> out(n);
  const double a = pole(0.4 * std::min(speech.rate, kSampleRate));
  double low1 = 0.0, low2 = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double pos = static_cast<double>(i) * step;
    const std::size_t k = std::min(static_cast<std::size_t>(pos), speech.samples.size() - 1);
    const std::size_t k1 = std::min(k + 1, speech.samples.size() - 1);
    const double x = speech.samples[k] + (speech.samples[k1] - speech.samples[k]) * (pos - static_cast<double>(k));
    low1 += a * (x - low1);
    low2 += a * (low1 - low2);
    out[i] = static_cast<float>(low2);
  }
  return out;
}

std::vector<float> trimmed(const std::vector<float>& x) {
  const auto loud = [](float s) { return std::abs(s) >= kSilence; };
  const auto first = std::find_if(x.begin(), x.end(), loud);
  if (first == x.end()) throw std::invalid_argument("silent speech");
  const auto last = std::find_if(x.rbegin(), x.rend(), loud).base();
  return {first, last};
}

void ring_modulate(std::vector<float>& x) {
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double carrier = std::sin(kTwoPi * kCarrierHz * static_cast<double>(i) / kSampleRate);
    x[i] = static_cast<float>(x[i] * (kDry + kRinged * carrier));
  }
}

void metal_box(std::vector<float>& x) {
  x.resize(x.size() + static_cast<std::size_t>(kTailSeconds * kSampleRate));
  std::vector<double> wet(x.size());
  for (double ms : kCombMs) {
    const auto delay = static_cast<std::size_t>(ms * kSampleRate / 1000.0);
    std::vector<double> line(x.size());
    const double damp = pole(6000.0);
    double low = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
      const double back = i >= delay ? line[i - delay] : 0.0;
      low += damp * (back - low);  // the ring dulls a little on every pass
      line[i] = x[i] + kCombFeedback * low;
      wet[i] += back / static_cast<double>(kCombMs.size());
    }
  }
  // A gentle highpass takes the rumble the combs pile up at the bottom.
  const double a = pole(120.0);
  double low = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double y = x[i] + kReverbWet * wet[i];
    low += a * (y - low);
    x[i] = static_cast<float>(y - low);
  }
}

}  // namespace

std::vector<float> render_voice(const Recording& speech) {
  std::vector<float> x = trimmed(to_game_rate(speech));
  ring_modulate(x);
  metal_box(x);
  return x;
}

}  // namespace game::sound
