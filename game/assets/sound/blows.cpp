// Blows are a few voices layered: the air before contact, the contact itself,
// the body of the hit and, on the big ones, a boom that follows.

#include <cmath>
#include <initializer_list>
#include <stdexcept>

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

// Air moved by a fist or a leg, its filter sweeping by `slide` octaves a second.
Voice whoosh(double seconds, double cutoff_hz, double slide, double gain) {
  return {.wave = Wave::Noise,
          .hz = kSampleRate,
          .env = {.attack = 0.75 * seconds, .decay = 0.25 * seconds},
          .lowpass_hz = cutoff_hz,
          .lowpass_slide = slide,
          .highpass_hz = 250.0,
          .gain = gain,
          .seed = 23};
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

}  // namespace

std::vector<float> render_blow(ClipId id) {
  switch (id) {
    case ClipId::JabPunch:
      return layered({{smack(6000, 0.06)}, {thump(240, 0.16, -8)}, {clank(1200, 0.03, 0.25)}});
    case ClipId::ShortPunch:
      return layered({{smack(3500, 0.09)}, {thump(170, 0.24, -6)}, {clank(500, 0.07, 0.3)}});
    case ClipId::PunchB:
      return layered({{smack(4500, 0.08)},
                      {thump(130, 0.26, -5)},
                      {ring(830, 0.34, 0.22)},
                      {ring(1270, 0.3, 0.15)},
                      {ring(1910, 0.2, 0.08)}});
    case ClipId::Kick:
      return layered({{whoosh(0.08, 1500, 4, 0.35)}, {thump(110, 0.3, -5), 0.07}, {smack(1800, 0.12), 0.07}});
    case ClipId::FlipKick: {
      const Voice swoop{
          .wave = Wave::Sine, .hz = 350.0, .slide = 2.5, .env = {.attack = 0.2, .decay = 0.06}, .gain = 0.12};
      return layered({{whoosh(0.26, 700, 5, 0.5)},
                      {swoop},
                      {thump(150, 0.27, -6), 0.25},
                      {smack(3500, 0.1), 0.25},
                      {clank(600, 0.06, 0.25), 0.25}});
    }
    case ClipId::LegSweepKick:
      return layered({{whoosh(0.32, 2800, -3, 0.5)},
                      {thump(85, 0.32, -3), 0.27},
                      {smack(1200, 0.16), 0.27},
                      {rumble(0.3, 0.3), 0.27}});
    case ClipId::SuperPunch:
      return layered({{whoosh(0.22, 600, 6, 0.5)},
                      {smack(7000, 0.12), 0.2},
                      {thump(190, 0.36, -5), 0.2},
                      {clank(520, 0.16, 0.3), 0.2},
                      {boom(62, 0.62), 0.2},
                      {rumble(0.68, 0.45), 0.2}});
    case ClipId::SuperKick:
      return layered({{whoosh(0.26, 500, 5.5, 0.55)},
                      {smack(3200, 0.15), 0.24},
                      {thump(125, 0.42, -4), 0.24},
                      {ring(610, 0.4, 0.12), 0.24},
                      {boom(50, 0.72), 0.24},
                      {rumble(0.78, 0.5), 0.24}});
    case ClipId::LastKick:
      return layered({{riser(0.28)},
                      {whoosh(0.3, 450, 6, 0.6)},
                      {smack(9000, 0.16, 0.9), 0.28},
                      {thump(160, 0.45, -4), 0.28},
                      {ring(700, 0.6, 0.16), 0.28},
                      {ring(1090, 0.5, 0.11), 0.28},
                      {ring(1530, 0.4, 0.07), 0.28},
                      {boom(44, 0.82), 0.28},
                      {rumble(0.88, 0.55), 0.28}});
    default:
      throw std::invalid_argument("not a blow");
  }
}

}  // namespace game::sound
