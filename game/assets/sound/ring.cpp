// The ring's bell and the countdown's tick: struck metal, inharmonic partials that
// die away, the highest first. A refused press's tick: a dull knock on wood, low and
// short, that no one takes for a blow or a beat.

#include <stdexcept>

#include "game/assets/sound/recipes.h"
#include "game/assets/sound/synth.h"

namespace game::sound {
namespace {

Voice partial(double hz, double decay, double gain) {
  return {.wave = Wave::Sine, .hz = hz, .env = {.attack = 0.0008, .decay = decay}, .gain = gain};
}

Voice strike(double decay, double gain) {
  return {.wave = Wave::Noise,
          .hz = kSampleRate,
          .env = {.attack = 0.0003, .decay = decay},
          .lowpass_hz = 7000.0,
          .highpass_hz = 1500.0,
          .gain = gain,
          .seed = 53};
}

// One blow of the hammer on a bell whose lowest partial is `hz`.
void bell_strike(std::vector<float>& out, double hz, double at_seconds, double decay, double gain) {
  struct P {
    double ratio, decay, gain;
  };
  constexpr P kPartials[] = {{1.0, 1.0, 1.0}, {2.0, 0.8, 0.6}, {2.74, 0.6, 0.5}, {4.07, 0.4, 0.35}, {5.43, 0.3, 0.2}};
  const auto at = static_cast<std::size_t>(at_seconds * kSampleRate);
  for (const P& p : kPartials) mix(out, render(partial(hz * p.ratio, decay * p.decay, p.gain)), at, gain);
  mix(out, render(strike(0.02, 0.5)), at, gain);
}

}  // namespace

std::vector<float> render_ring(ClipId id) {
  std::vector<float> out;
  switch (id) {
    case ClipId::CountdownTick:
      mix(out, render(partial(1760.0, 0.09, 1.0)), 0);
      mix(out, render(partial(2640.0, 0.05, 0.4)), 0);
      mix(out, render(strike(0.015, 0.4)), 0);
      return out;
    case ClipId::RingBell:
      // The fighter's bell: three quick strikes, the last left to ring.
      bell_strike(out, 820.0, 0.0, 0.5, 0.8);
      bell_strike(out, 820.0, 0.16, 0.5, 0.8);
      bell_strike(out, 820.0, 0.32, 1.6, 1.0);
      return out;
    case ClipId::RefusedTick:
      mix(out, render(partial(330.0, 0.07, 1.0)), 0);
      mix(out, render(partial(520.0, 0.04, 0.35)), 0);
      mix(out, render({.wave = Wave::Noise,
                       .hz = kSampleRate,
                       .env = {.attack = 0.0005, .decay = 0.02},
                       .lowpass_hz = 1400.0,
                       .highpass_hz = 200.0,
                       .gain = 0.5,
                       .seed = 71}),
          0);
      return out;
    default:
      throw std::invalid_argument("not a ring sound");
  }
}

}  // namespace game::sound
