// A blow is two clips: its swing, the air a limb moves, played as the move starts,
// and its impact, played at the contact. An impact layers the contact's crack, a
// metal clang in 1-5 kHz (what a laptop or a phone can play: the blow still reads
// there), the body's thump and, on the heavy ones, a boom that follows.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "game/assets/sound/recipes.h"
#include "game/assets/sound/synth.h"

namespace game::sound {
namespace {

struct Layer {
  Voice voice;
  double at = 0.0;  // seconds
};

std::vector<float> layered(std::initializer_list<Layer> layers) {
  std::vector<float> out;
  for (const Layer& layer : layers)
    mix(out, render(layer.voice), static_cast<std::size_t>(std::lround(layer.at * kSampleRate)));
  return out;
}

// Felt more than heard: a sine whose pitch drops fast.
Voice thump(double hz, double decay, double slide) {
  return {.wave = Wave::Sine, .hz = hz, .slide = slide, .min_hz = 35.0, .env = {.attack = 0.001, .decay = decay}};
}

// The contact; the cutoff sets how hard it sounds.
Voice smack(double cutoff_hz, double decay, double gain = 0.8) {
  return {.wave = Wave::Noise,
          .hz = kSampleRate,
          .env = {.attack = 0.0005, .decay = decay},
          .lowpass_hz = cutoff_hz,
          .gain = gain,
          .seed = 11};
}

// These are robots: metal rings where the blow lands.
Voice ring(double hz, double decay, double gain) {
  return {.wave = Wave::Sine, .hz = hz, .env = {.attack = 0.001, .decay = decay}, .gain = gain};
}

Voice clank(double hz, double decay, double gain) {
  return {.wave = Wave::Square,
          .hz = hz,
          .duty = 0.3,
          .slide = -2.0,
          .env = {.attack = 0.001, .decay = decay},
          .vibrato_depth = 1.5,
          .vibrato_hz = 47.0,
          .lowpass_hz = 3000.0,
          .gain = gain};
}

// The aftermath of a big blow.
Voice boom(double hz, double decay) {
  return {.wave = Wave::Sine,
          .hz = hz,
          .slide = -0.8,
          .min_hz = 28.0,
          .env = {.attack = 0.004, .sustain = 0.05, .decay = decay, .punch = 0.6}};
}

Voice rumble(double decay, double gain) {
  return {.wave = Wave::Noise,
          .hz = 400.0,
          .env = {.attack = 0.01, .decay = decay},
          .lowpass_hz = 220.0,
          .gain = gain,
          .seed = 37};
}

// A rising tone under the whoosh: the finisher winding up.
Voice riser(double seconds) {
  return {.wave = Wave::Saw,
          .hz = 180.0,
          .slide = 4.0,
          .env = {.attack = 0.9 * seconds, .decay = 0.1 * seconds},
          .lowpass_hz = 1500.0,
          .gain = 0.18};
}

// Struck steel: inharmonic partials from `hz` up, the highest dying first. The
// ratios of a thick plate; each move strikes its own `hz`.
Voice partial(double hz, double decay, double gain) {
  return {.wave = Wave::Sine, .hz = hz, .env = {.attack = 0.0005, .decay = decay}, .gain = gain};
}

// The crack of the contact itself, filtered into the band small speakers keep.
Voice crack(double decay, double gain, std::uint32_t seed = 41) {
  return {.wave = Wave::Noise,
          .hz = kSampleRate,
          .env = {.attack = 0.0003, .decay = decay},
          .lowpass_hz = 6000.0,
          .highpass_hz = 1400.0,
          .gain = gain,
          .seed = seed};
}

std::vector<Layer> clang(double hz, double decay, double gain) {
  constexpr double kRatios[] = {1.0, 1.51, 2.13, 2.76};
  std::vector<Layer> layers;
  double g = gain;
  double d = decay;
  for (double r : kRatios) {
    if (hz * r > 5200.0) break;
    layers.push_back({partial(hz * r, d, g)});
    g *= 0.8;
    d *= 0.75;
  }
  return layers;
}

std::vector<float> impact(std::initializer_list<Layer> body, double clang_hz, double clang_decay, double clang_gain,
                          double crack_decay, double crack_gain) {
  std::vector<float> out = layered(body);
  std::vector<Layer> metal = clang(clang_hz, clang_decay, clang_gain);
  metal.push_back({crack(crack_decay, crack_gain)});
  for (const Layer& layer : metal) mix(out, render(layer.voice), 0);
  return out;
}

// Air: noise swept through a band, rising to the moment the limb is fastest.
Voice air(double seconds, double low_hz, double high_hz, double slide, double gain, std::uint32_t seed) {
  return {.wave = Wave::Noise,
          .hz = kSampleRate,
          .env = {.attack = 0.7 * seconds, .decay = 0.3 * seconds},
          .lowpass_hz = high_hz,
          .lowpass_slide = slide,
          .highpass_hz = low_hz,
          .gain = gain,
          .seed = seed};
}

}  // namespace

std::vector<float> render_blow(ClipId id) {
  switch (id) {
    // Light and quick: a high, short clang.
    case ClipId::JabPunch:
      return impact({{smack(6000, 0.05, 0.5)}, {thump(240, 0.12, -8)}}, 2300, 0.07, 0.5, 0.03, 0.6);
    case ClipId::ShortPunch:
      return impact({{smack(3500, 0.07, 0.5)}, {thump(170, 0.18, -6)}, {clank(500, 0.06, 0.25)}}, 1700, 0.1, 0.5,
                    0.04, 0.6);
    // Robot B's fist rings like a bell.
    case ClipId::PunchB:
      return impact({{smack(4500, 0.07, 0.5)}, {thump(130, 0.2, -5)}, {ring(830, 0.3, 0.2)}}, 1270, 0.22, 0.45,
                    0.04, 0.55);
    case ClipId::Kick:
      return impact({{thump(110, 0.24, -5)}, {smack(1800, 0.1, 0.6)}}, 1400, 0.12, 0.5, 0.05, 0.55);
    case ClipId::FlipKick:
      return impact({{thump(150, 0.24, -6)}, {smack(3500, 0.09)}, {clank(600, 0.06, 0.25)}}, 1900, 0.16, 0.5, 0.05,
                    0.6);
    case ClipId::LegSweepKick:
      return impact({{thump(85, 0.26, -3)}, {smack(1200, 0.14)}, {rumble(0.24, 0.25)}}, 1150, 0.14, 0.5, 0.06, 0.5);
    // Heavy: lower clangs that ring longer, and a boom under them.
    case ClipId::SuperPunch:
      return impact({{smack(7000, 0.1)}, {thump(190, 0.3, -5)}, {clank(520, 0.14, 0.3)}, {boom(62, 0.45)},
                     {rumble(0.5, 0.35)}},
                    1050, 0.3, 0.6, 0.07, 0.6);
    case ClipId::SuperKick:
      return impact({{smack(3200, 0.13)}, {thump(125, 0.34, -4)}, {ring(610, 0.35, 0.12)}, {boom(50, 0.5)},
                     {rumble(0.55, 0.4)}},
                    1180, 0.32, 0.6, 0.08, 0.6);
    case ClipId::LastKick:
      return impact({{smack(9000, 0.15, 0.9)}, {thump(160, 0.4, -4)}, {ring(700, 0.55, 0.16)}, {ring(1090, 0.45, 0.11)},
                     {boom(44, 0.6)}, {rumble(0.65, 0.45)}},
                    1000, 0.5, 0.7, 0.1, 0.7);
    case ClipId::SwingPunch:
      return layered({{air(0.14, 500, 1800, 6, 0.6, 23)}});
    case ClipId::SwingKick:
      return layered({{air(0.2, 300, 1100, 5, 0.6, 29)}});
    case ClipId::SwingPower:
      return layered({{air(0.26, 250, 700, 6, 0.6, 31)}, {riser(0.26)}});
    case ClipId::SwingSweep:
      return layered({{air(0.3, 250, 2800, -3, 0.6, 37)}});
    case ClipId::SwingLastKick:
      return layered({{riser(0.4)}, {air(0.4, 250, 450, 6, 0.7, 43)}});
    default:
      throw std::invalid_argument("not a blow");
  }
}

}  // namespace game::sound
