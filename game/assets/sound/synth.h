#pragma once
// One synthesized voice: an oscillator shaped by an envelope, pitch slide,
// vibrato and filters. Blows layer a few voices; music notes are one voice each.

#include <cstdint>
#include <span>
#include <vector>

namespace game::sound {

inline constexpr int kSampleRate = 48000;

enum class Wave { Square, Saw, Triangle, Sine, Noise };

// Seconds. The level ramps up over attack, holds over sustain (starting
// 1 + punch louder and easing back to 1) and falls to silence over decay.
struct Envelope {
  double attack = 0.002;  // a few ms keeps onsets from clicking
  double sustain = 0.0;
  double decay = 0.1;
  double punch = 0.0;
};

struct Voice {
  Wave wave = Wave::Square;
  double hz = 440.0;     // for noise: how fast the random level changes
  double duty = 0.5;     // square only
  double slide = 0.0;    // octaves per second
  double min_hz = 20.0;  // the slide stops here
  Envelope env{};
  double vibrato_depth = 0.0;  // semitones
  double vibrato_hz = 0.0;
  double lowpass_hz = 0.0;     // 0 leaves it open
  double lowpass_slide = 0.0;  // octaves per second
  double highpass_hz = 0.0;    // 0 leaves it off
  double gain = 1.0;
  std::uint32_t seed = 1;  // noise is repeatable per seed
};

double seconds(const Envelope& env);
std::vector<float> render(const Voice& voice);

// Adds src into dst starting at sample `at`, growing dst as needed.
void mix(std::vector<float>& dst, std::span<const float> src, std::size_t at, double gain = 1.0);
// Adds src into a loop starting at sample `at`; what runs past the end comes back in
// at the start, exactly as if the loop kept playing.
void mix_looped(std::vector<float>& loop, std::span<const float> src, std::size_t at, double gain = 1.0);
// Takes away a steady offset: one pole and one zero at DC, `hz` low enough to leave the
// bass; it starts at rest.
void block_dc(std::vector<float>& samples, double hz = 10.0);
// A two-pole high-pass (Butterworth) under `hz`; it starts at rest.
void high_pass(std::vector<float>& samples, double hz);
// Scales so the loudest sample reaches `peak`; silence stays silent.
void normalize(std::vector<float>& samples, double peak);

double midi_hz(int midi_note);

// Our own generator, not <random>'s distributions, so every platform and
// library version writes the same bytes.
class Rng {
 public:
  explicit Rng(std::uint32_t seed);
  double next_signed();                  // -1 to 1
  double uniform(double lo, double hi);  // lo to hi

 private:
  std::uint32_t state_;
};

}  // namespace game::sound
