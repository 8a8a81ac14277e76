/*
 * Turns text patterns into timed notes, then mixes them into samples. Melodies and chords first
 * become one integer per step (a MIDI note, a hold or a rest), group() folds the holds into spans,
 * and play() makes a pitched voice of each span; drums skip the spans and go straight to hit().
 * Both routes end in hit(), which appends to notes_, and no sound is computed until a render
 * method walks that list. A note's noise seed depends on how many notes came before it, so the
 * order of the melody, chords and drums calls affects the result.
 */
#include "game/assets/sound/sequencer.h"

#include <array>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

namespace game::sound {
namespace {

// Step markers are negative to stay clear of the notes from take_note, whose lowest is Cb0: 12 *
// (0 + 1) - 1 = 11.
constexpr int kHold = -1;
constexpr int kRest = -2;

bool is_spacer(char c) { return c == ' ' || c == '|' || c == '\n'; }

// The tokens are views into `text`, so it must outlive them. Runs of spacers give no empty tokens.
std::vector<std::string_view> split(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    if (is_spacer(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !is_spacer(text[end])) ++end;
    tokens.push_back(text.substr(i, end - i));
    i = end;
  }
  return tokens;
}

[[noreturn]] void bad(std::string_view what, std::string_view text) {
  throw std::invalid_argument(std::string(what) + ": \"" + std::string(text) + "\"");
}

// "C#4" -> 61. Consumes the note from the front of `text`.
int take_note(std::string_view& text) {
  // Semitones above C, because the octave number changes at C: A and B are the top of their
  // octave.
  static constexpr std::array<int, 7> kLetter{9, 11, 0, 2, 4, 5, 7};  // A..G
  // Kept for the error messages, since `text` shrinks as it is read.
  const std::string_view whole = text;
  if (text.empty() || text[0] < 'A' || text[0] > 'G') bad("not a note", whole);
  int semitone = kLetter[static_cast<std::size_t>(text[0] - 'A')];
  text.remove_prefix(1);
  if (!text.empty() && (text[0] == '#' || text[0] == 'b')) {
    semitone += text[0] == '#' ? 1 : -1;
    text.remove_prefix(1);
  }
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) bad("note needs an octave", whole);
  // One digit only: "C10" leaves a "0" behind, which the callers reject as leftover text.
  const int octave = text[0] - '0';
  text.remove_prefix(1);
  return 12 * (octave + 1) + semitone;
}

struct Span {
  int start;
  int length;
  int midi;
};

// Joins held steps onto the note before them.
std::vector<Span> group(const std::vector<int>& steps) {
  std::vector<Span> spans;
  // True while the last step belongs to a span. A rest clears it, so "A4 . -" throws instead of
  // stretching A4 across the rest.
  bool open = false;
  for (int i = 0; i < static_cast<int>(steps.size()); ++i) {
    const int step = steps[static_cast<std::size_t>(i)];
    if (step == kHold) {
      if (!open) throw std::invalid_argument("'-' with no note to hold");
      ++spans.back().length;
      continue;
    }
    open = step != kRest;
    // "A4 - . C5" gives {0, 2, 69} and {3, 1, 72}; the rest leaves a gap in the start steps.
    if (open) spans.push_back({i, 1, step});
  }
  return spans;
}

}  // namespace

Score::Score(double bpm, int bars, int beats_per_bar)
    : beat_seconds_(60.0 / bpm), bars_(bars), beats_per_bar_(beats_per_bar) {}

void Score::melody(const Instrument& part, std::string_view tokens, double step_beats, double at_beat) {
  std::vector<int> steps;
  for (std::string_view token : split(tokens)) {
    if (token == "-") {
      steps.push_back(kHold);
    } else if (token == ".") {
      steps.push_back(kRest);
    } else {
      std::string_view rest = token;
      steps.push_back(take_note(rest));
      if (!rest.empty()) bad("not a note", token);
    }
  }
  // The whole text is parsed and grouped before the first play(), so a bad token or stray hold
  // adds no notes.
  for (const Span& s : group(steps)) play(part, at_beat + s.start * step_beats, s.length * step_beats, s.midi);
}

void Score::chords(const Instrument& part, std::string_view progression, std::string_view bar_pattern,
                   double step_beats, int transpose, int first_bar, int bars) {
  // Semitones above the root, indexed by the pattern digit. Minor lowers the third and its octave,
  // digits 1 and 4.
  static constexpr std::array<int, 7> kMajor{0, 4, 7, 12, 16, 19, 24};
  static constexpr std::array<int, 7> kMinor{0, 3, 7, 12, 15, 19, 24};
  const std::vector<std::string_view> names = split(progression);
  std::string pattern;
  // Spacers go first, so that an index into the pattern counts steps.
  for (char c : bar_pattern)
    if (!is_spacer(c)) pattern += c;
  if (names.empty() || pattern.empty()) throw std::invalid_argument("chords need a progression and a pattern");
  if (bars <= 0) bars = bars_ - first_bar;
  if (first_bar < 0 || bars <= 0 || first_bar + bars > bars_) throw std::invalid_argument("chords past the score's bars");

  // Rounded, not truncated: a step of a third of a beat must give 12 steps in four beats even if
  // the division lands just below 12.
  const int steps_per_bar = static_cast<int>(std::lround(beats_per_bar_ / step_beats));
  std::vector<int> steps;
  for (int bar = 0; bar < bars; ++bar) {
    const std::string_view chord = names[static_cast<std::size_t>(bar) % names.size()];
    std::string_view quality = chord;
    const int root = take_note(quality) + transpose;
    if (!quality.empty() && quality != "m") bad("not a chord", chord);
    const auto& tones = quality == "m" ? kMinor : kMajor;
    for (int i = 0; i < steps_per_bar; ++i) {
      // `i` restarts with each bar, and so does the pattern: 6 characters over 16 steps play as 6,
      // 6 and 4.
      const char c = pattern[static_cast<std::size_t>(i) % pattern.size()];
      // The steps of the bars form one list, so a hold at the start of a bar prolongs the previous
      // bar's note, even over a chord change.
      if (c == '-')
        steps.push_back(kHold);
      else if (c == '.')
        steps.push_back(kRest);
      else if (c >= '0' && c <= '6')
        steps.push_back(root + tones[static_cast<std::size_t>(c - '0')]);
      else
        bad("not a chord tone", std::string_view(&c, 1));
    }
  }
  const double at_beat = static_cast<double>(first_bar * beats_per_bar_);
  for (const Span& s : group(steps)) play(part, at_beat + s.start * step_beats, s.length * step_beats, s.midi);
}

void Score::drums(const DrumKit& kit, std::string_view hits, double step_beats, double at_beat) {
  int step = 0;
  for (char c : hits) {
    if (is_spacer(c)) continue;
    if (c != '.') {
      const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // A capital differs from its lowercase form and gets full velocity.
      const double velocity = letter == c ? 0.6 : 1.0;
      bool found = false;
      // No break after a match: kit entries that share a letter sound together.
      for (const Drum& drum : kit) {
        if (drum.letter != letter) continue;
        found = true;
        for (const Voice& layer : drum.layers) hit(layer, at_beat + step * step_beats, velocity);
      }
      if (!found) bad("no such drum", std::string_view(&c, 1));
    }
    ++step;
  }
}

void Score::play(const Instrument& part, double beat, double beats, int midi) {
  Voice v = part.voice;
  v.hz = midi_hz(midi);
  // The gated length includes the attack: one beat at 120 bpm with gate 0.9 sustains 0.5 * 0.9 -
  // 0.002 = 0.448 s. The decay then rings on top, and very short notes clamp to no sustain.
  if (part.gate > 0.0) v.env.sustain = std::max(0.0, beats * beat_seconds_ * part.gate - v.env.attack);
  hit(v, beat, 1.0);
}

void Score::hit(const Voice& layer, double beat, double velocity) {
  // Checks where the note starts; its tail may run past the end, and the render methods decide
  // what becomes of it.
  if (beat >= beats()) throw std::invalid_argument("note past the end of the score");
  Voice v = layer;
  v.gain *= velocity;
  // Every note gets its own noise, still the same on every build.
  v.seed = layer.seed + 7919u * static_cast<std::uint32_t>(notes_.size());
  notes_.push_back({v, sample_at(beat)});
}

std::size_t Score::sample_at(double beat) const {
  // Computed from the absolute beat, so rounding errors don't add up along the score.
  return static_cast<std::size_t>(std::llround(beat * beat_seconds_ * kSampleRate));
}

double Score::beats() const { return static_cast<double>(bars_ * beats_per_bar_); }

std::vector<float> Score::render_loop() const {
  const std::size_t length = sample_at(beats());
  std::vector<float> out(length);
  for (const Note& note : notes_) mix_looped(out, render(note.voice), note.at);
  return out;
}

std::vector<float> Score::render_once() const {
  std::vector<float> out;
  for (const Note& note : notes_) mix(out, render(note.voice), note.at);
  return out;
}

}  // namespace game::sound
