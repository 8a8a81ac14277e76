// The arena's crowd: many voices, each a buzzing saw through a vowel-like lowpass,
// muttering syllables at random, over the hiss of breath and shuffling. The murmur
// loops; the reactions are one-off swells of the same voices.

#include <cmath>
#include <stdexcept>

#include "game/assets/sound/recipes.h"
#include "game/assets/sound/synth.h"

namespace game::sound {
namespace {

constexpr double kMurmurSeconds = 8.0;

// One spectator saying one thing: `seconds` of voiced sound at `hz`, rising or falling by
// `slide` octaves a second, its vowel opening or closing by `vowel_slide`.
Voice shout(Rng& rng, double hz, double seconds, double slide, double vowel_hz, double vowel_slide, double gain) {
  const double attack = std::min(0.25 * seconds, 0.12);
  return {.wave = Wave::Saw,
          .hz = hz,
          .slide = slide,
          .min_hz = 70.0,
          .env = {.attack = attack, .sustain = 0.45 * seconds, .decay = 0.55 * seconds - attack + 0.05},
          .vibrato_depth = rng.uniform(0.1, 0.4),
          .vibrato_hz = rng.uniform(4.0, 7.0),
          .lowpass_hz = vowel_hz,
          .lowpass_slide = vowel_slide,
          .highpass_hz = 140.0,
          .gain = gain,
          .seed = static_cast<std::uint32_t>(rng.uniform(1.0, 1e6))};
}

// Breath and shuffling: filtered noise.
Voice hiss(std::uint32_t seed, Envelope env, double lowpass_hz, double highpass_hz, double gain) {
  return {.wave = Wave::Noise,
          .hz = kSampleRate,
          .env = env,
          .lowpass_hz = lowpass_hz,
          .highpass_hz = highpass_hz,
          .gain = gain,
          .seed = seed};
}

std::vector<float> murmur() {
  std::vector<float> loop(static_cast<std::size_t>(kMurmurSeconds * kSampleRate));
  Rng rng(2024);
  // Forty talkers, each in phrases of a few syllables with pauses between.
  for (int talker = 0; talker < 40; ++talker) {
    const double pitch = rng.uniform(95.0, 240.0);
    double t = rng.uniform(0.0, kMurmurSeconds);
    const double end = t + kMurmurSeconds;  // one lap of the loop, from wherever it starts
    while (t < end) {
      const int syllables = 2 + static_cast<int>(rng.uniform(0.0, 5.0));
      for (int s = 0; s < syllables && t < end; ++s) {
        const double length = rng.uniform(0.09, 0.22);
        const Voice v = shout(rng, pitch * rng.uniform(0.9, 1.15), length, rng.uniform(-0.8, 0.8),
                              rng.uniform(500.0, 1300.0), rng.uniform(-2.0, 2.0), 0.05);
        mix_looped(loop, render(v), static_cast<std::size_t>(t * kSampleRate));
        t += length + rng.uniform(0.02, 0.12);
      }
      t += rng.uniform(0.3, 1.4);
    }
  }
  // Overlapping breaths of noise keep the room's hiss steady across the seam.
  for (int i = 0; i < 24; ++i) {
    const double length = rng.uniform(0.8, 1.6);
    const Voice v = hiss(900u + static_cast<std::uint32_t>(i),
                         {.attack = 0.4 * length, .sustain = 0.2 * length, .decay = 0.4 * length}, 1400.0, 200.0, 0.1);
    mix_looped(loop, render(v), static_cast<std::size_t>(i * kMurmurSeconds / 24 * kSampleRate));
  }
  return loop;
}

// A crowd of `voices` reacting together, each a little late and off pitch.
struct Reaction {
  int voices;
  double low_hz, high_hz;  // pitch range
  double seconds;          // each voice's length
  double spread;           // seconds over which the voices come in
  double slide;            // octaves a second
  double vowel_hz, vowel_slide;
  double gain;
};

std::vector<float> react(const Reaction& r, Rng& rng) {
  std::vector<float> out;
  for (int i = 0; i < r.voices; ++i) {
    const double at = rng.uniform(0.0, r.spread);
    const Voice v = shout(rng, rng.uniform(r.low_hz, r.high_hz), r.seconds * rng.uniform(0.8, 1.15),
                          r.slide * rng.uniform(0.7, 1.3), r.vowel_hz * rng.uniform(0.8, 1.25), r.vowel_slide, r.gain);
    mix(out, render(v), static_cast<std::size_t>(at * kSampleRate));
  }
  return out;
}

// "Ooh!": the crowd draws breath at a big blow.
std::vector<float> swell() {
  Rng rng(31);
  std::vector<float> out = react({.voices = 32,
                                  .low_hz = 150.0,
                                  .high_hz = 320.0,
                                  .seconds = 1.1,
                                  .spread = 0.25,
                                  .slide = 0.35,
                                  .vowel_hz = 700.0,
                                  .vowel_slide = 0.6,
                                  .gain = 0.06},
                                 rng);
  mix(out, render(hiss(77, {.attack = 0.3, .sustain = 0.3, .decay = 0.8}, 2500.0, 300.0, 0.35)), 0);
  return out;
}

// The win: a roar of "yeah", whistles over it and a storm of clapping.
std::vector<float> cheer() {
  Rng rng(41);
  std::vector<float> out = react({.voices = 44,
                                  .low_hz = 190.0,
                                  .high_hz = 420.0,
                                  .seconds = 1.9,
                                  .spread = 0.35,
                                  .slide = 0.2,
                                  .vowel_hz = 1900.0,
                                  .vowel_slide = -0.3,
                                  .gain = 0.05},
                                 rng);
  mix(out, render(hiss(78, {.attack = 0.12, .sustain = 1.4, .decay = 1.3}, 5000.0, 300.0, 0.4)), 0);
  for (int i = 0; i < 4; ++i) {
    const Voice whistle{.wave = Wave::Sine,
                        .hz = rng.uniform(1900.0, 2600.0),
                        .slide = rng.uniform(0.6, 1.4),
                        .min_hz = 1000.0,
                        .env = {.attack = 0.05, .sustain = 0.3, .decay = 0.25},
                        .vibrato_depth = 0.3,
                        .vibrato_hz = 8.0,
                        .gain = 0.08};
    mix(out, render(whistle), static_cast<std::size_t>(rng.uniform(0.2, 1.6) * kSampleRate));
  }
  for (int i = 0; i < 260; ++i) {
    const Voice clap = hiss(500u + static_cast<std::uint32_t>(i), {.attack = 0.0005, .decay = 0.025}, 3500.0, 700.0,
                            rng.uniform(0.15, 0.35));
    mix(out, render(clap), static_cast<std::size_t>(rng.uniform(0.15, 2.7) * kSampleRate));
  }
  return out;
}

// The defeat: a long "aww" that sinks.
std::vector<float> groan() {
  Rng rng(51);
  std::vector<float> out = react({.voices = 34,
                                  .low_hz = 130.0,
                                  .high_hz = 230.0,
                                  .seconds = 1.8,
                                  .spread = 0.3,
                                  .slide = -0.55,
                                  .vowel_hz = 900.0,
                                  .vowel_slide = -0.7,
                                  .gain = 0.07},
                                 rng);
  mix(out, render(hiss(79, {.attack = 0.2, .sustain = 0.5, .decay = 1.2}, 700.0, 150.0, 0.3)), 0);
  return out;
}

}  // namespace

std::vector<float> render_crowd(ClipId id) {
  switch (id) {
    case ClipId::CrowdMurmur:
      return murmur();
    case ClipId::CrowdSwell:
      return swell();
    case ClipId::CrowdCheer:
      return cheer();
    case ClipId::CrowdGroan:
      return groan();
    default:
      throw std::invalid_argument("not the crowd");
  }
}

}  // namespace game::sound
