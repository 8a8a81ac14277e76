#pragma once
// A small chiptune sequencer: music is written as text patterns on a beat grid.
//
//   melody   "A4 - C5 . E5"   note names; '-' holds the previous note, '.' rests
//   chords   "A2m F2 C3 G2"   one chord per bar (m: minor), cycled to fill its bars
//            "0.3-2.1."       chord tones per step (0 root, 1 third, 2 fifth,
//                             3 octave ... 6), repeated to fill each bar
//   drums    "K.h.S.hh"       kit letters; capitals are accented
// Spaces and '|' only help the eye. A bad pattern, or a note past the last
// bar, throws std::invalid_argument.

#include <string_view>
#include <vector>

#include "game/assets/sound/synth.h"

namespace game::sound {

struct Instrument {
  Voice voice;
  double gate = 0.9;  // share of the note length that is held; 0 plays the envelope as is
};

struct Drum {
  char letter;
  std::vector<Voice> layers;
};
using DrumKit = std::vector<Drum>;

class Score {
 public:
  Score(double bpm, int bars, int beats_per_bar = 4);

  void melody(const Instrument& part, std::string_view tokens, double step_beats, double at_beat = 0.0);
  // From bar `first_bar`, for `bars` bars (0: to the end). transpose: semitones.
  void chords(const Instrument& part, std::string_view progression, std::string_view bar_pattern, double step_beats,
              int transpose = 0, int first_bar = 0, int bars = 0);
  void drums(const DrumKit& kit, std::string_view hits, double step_beats, double at_beat = 0.0);

  // Tails running past the end come back in at the start, exactly as if the
  // loop kept playing, so the seam is just another pair of neighbours.
  std::vector<float> render_loop() const;
  // Plays once and lets the last notes ring out.
  std::vector<float> render_once() const;

 private:
  struct Note {
    Voice voice;
    std::size_t at;  // sample
  };
  void play(const Instrument& part, double beat, double beats, int midi);
  void hit(const Voice& layer, double beat, double velocity);
  std::size_t sample_at(double beat) const;
  double beats() const;

  double beat_seconds_;
  int bars_;
  int beats_per_bar_;
  std::vector<Note> notes_;
};

}  // namespace game::sound
