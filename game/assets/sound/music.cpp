// Round music and the end-of-fight stingers.

#include <stdexcept>
#include <string_view>

#include "game/assets/sound/recipes.h"
#include "game/assets/sound/sequencer.h"

namespace game::sound {
namespace {

// Turns tunes, chord patterns and drum bars written as text into samples. Instruments start from
// square and are reshaped as copies. For a round's music, play lays a Song's two sections out on a
// Score and renders it as a loop; the two stingers write their few lines straight onto a Score and
// render it once. render_music picks among them by clip id. Gains here only balance the parts
// against each other, since render_clip rescales the whole clip to its kind's peak.
constexpr double kSixteenth = 0.25;
// Steps are counted in beats, four to a bar, so eight of these or sixteen kSixteenth fill a bar.
// At 150 bpm a beat is 0.4 s and a sixteenth 0.1 s.
constexpr double kEighth = 0.5;

// Built on the first call and shared by reference afterwards. Each letter names a list of voices
// that make up one drum: the kick is a sine dropping from 160 Hz towards 45 Hz plus a 12 ms noise
// click, the snare is noise over a short triangle body.
const DrumKit& kit() {
  static const DrumKit drums{
      {'k',
       {{.wave = Wave::Sine, .hz = 160.0, .slide = -14.0, .min_hz = 45.0, .env = {.attack = 0.001, .decay = 0.16}},
        {.wave = Wave::Noise,
         .hz = kSampleRate,
         .env = {.attack = 0.0005, .decay = 0.012},
         .lowpass_hz = 3000.0,
         .gain = 0.35}}},
      {'s',
       {{.wave = Wave::Noise,
         .hz = kSampleRate,
         .env = {.attack = 0.001, .decay = 0.13},
         .lowpass_hz = 7000.0,
         .highpass_hz = 400.0,
         .gain = 0.55},
        {.wave = Wave::Triangle, .hz = 190.0, .slide = -3.0, .env = {.attack = 0.001, .decay = 0.07}, .gain = 0.5}}},
      {'h',
       {{.wave = Wave::Noise,
         .hz = kSampleRate,
         .env = {.attack = 0.0005, .decay = 0.035},
         .highpass_hz = 7000.0,
         .gain = 0.25}}},
      {'o',
       {{.wave = Wave::Noise,
         .hz = kSampleRate,
         .env = {.attack = 0.0005, .decay = 0.16},
         .highpass_hz = 6000.0,
         .gain = 0.2}}},
      {'c',
       {{.wave = Wave::Noise,
         .hz = kSampleRate,
         .env = {.attack = 0.001, .decay = 1.0},
         .lowpass_hz = 12000.0,
         .highpass_hz = 3000.0,
         .gain = 0.3}}},
  };
  return drums;
}

// The base of the pitched parts. A duty other than 0.5 gives the wave an offset, which
// remove_offset in clips.cpp takes out after rendering. The 5000 Hz lowpass stays on unless
// with_lowpass replaces it.
Instrument square(double duty, double gain, double decay = 0.05) {
  return {.voice = {.wave = Wave::Square,
                    .duty = duty,
                    .env = {.attack = 0.003, .decay = decay},
                    .lowpass_hz = 5000.0,
                    .gain = gain}};
}

// Takes the part by value, so the caller's instrument is unchanged and calls can be nested. A
// second call replaces the earlier vibrato rather than adding to it.
Instrument with_vibrato(Instrument part, double depth, double hz) {
  part.voice.vibrato_depth = depth;
  part.voice.vibrato_hz = hz;
  return part;
}

// Sets the slide too: leaving it out resets an earlier one to zero.
Instrument with_lowpass(Instrument part, double hz, double slide = 0.0) {
  part.voice.lowpass_hz = hz;
  part.voice.lowpass_slide = slide;
  return part;
}

Instrument with_wave(Instrument part, Wave wave) {
  part.voice.wave = wave;
  return part;
}

// Short plucks; the step length does not hold them.
Instrument pluck(double duty, double gain) {
  // Attack, sustain and decay come to 0.003 + 0.015 + 0.06 = 0.078 s, shorter than a sixteenth
  // even at 172 bpm (0.087 s), so the arpeggio's notes stay separate.
  Instrument part = square(duty, gain, 0.06);
  part.voice.env.sustain = 0.015;
  part.gate = 0.0;
  return part;
}

// Eight bars of a tune: one chord a bar, the lead written out in eighths, the drums
// repeating one bar and filling the last.
struct Section {
  // Eight chords, one for each bar of kSectionBars. In all three songs both sections end on the
  // dominant (E2 before A2m in kGamePlay1), which pulls back to the opening chord when the loop
  // restarts.
  std::string_view progression;
  // Needs 64 eighth steps to fill the eight bars; the bar strokes mark every eighth step for the
  // reader.
  std::string_view lead;
  std::string_view kick;  // one bar in sixteenths
  // Kept apart from the kick so that both can sound on one step: in kGamePlay1's first section,
  // step 10 has a kick and a hat.
  std::string_view top;   // snare and hats, one bar in sixteenths
  std::string_view fill;  // the top line of the section's last bar
};

// A round's music: 32 bars, the tune's two sections in the order A A B A, so a round
// hears a verse, its answer and the way home before the loop comes round. Chords
// drive the bass and the arpeggio in both.
struct Song {
  // Sets the loop's length: 32 bars are 128 beats, so 150 bpm gives 51.2 s. To stay within the 40
  // to 60 s of length_range, keep it between 128 and 192.
  double bpm;
  std::string_view bass;  // chord tones in sixteenths
  std::string_view arp;   // chord tones in sixteenths, two octaves up
  Section a, b;
  Instrument bass_part;
  Instrument arp_part;
  Instrument lead_part;
};

constexpr int kSectionBars = 8;
// Its length also sets the score's length in play, and any letter but A selects section b.
constexpr std::string_view kForm = "AABA";

std::vector<float> play(const Song& song) {
  Score score(song.bpm, kSectionBars * static_cast<int>(kForm.size()));
  // A crash falls wherever the letter changes, so at bars 0, 16 and 24 counted from zero, the last
  // being the return to A. Testing i == 0 first keeps kForm[i - 1] from reading before the start.
  for (std::size_t i = 0; i < kForm.size(); ++i) {
    const Section& section = kForm[i] == 'A' ? song.a : song.b;
    const int first_bar = kSectionBars * static_cast<int>(i);
    // chords takes its place in bars, melody and drums in beats: the third section starts at bar
    // 16, beat 64.
    const double at = 4.0 * first_bar;
    score.chords(song.bass_part, section.progression, song.bass, kSixteenth, 0, first_bar, kSectionBars);
    // 24 semitones lift the arpeggio two octaves above the chords the bass plays.
    score.chords(song.arp_part, section.progression, song.arp, kSixteenth, 24, first_bar, kSectionBars);
    score.melody(song.lead_part, section.lead, kEighth, at);
    for (int bar = 0; bar < kSectionBars; ++bar) {
      score.drums(kit(), section.kick, kSixteenth, at + 4.0 * bar);
      // Only the top line changes in the eighth bar; the kick goes on under the fill.
      score.drums(kit(), bar + 1 == kSectionBars ? section.fill : section.top, kSixteenth, at + 4.0 * bar);
    }
    // A crash marks the loop's top and the turn into the second section.
    if (i == 0 || kForm[i] != kForm[i - 1]) score.drums(kit(), "c", kSixteenth, at);
  }
  return score.render_loop();
}

const Song kGamePlay1{
    .bpm = 150.0,
    .bass = "0.3.0.3.0.3.0.32",
    .arp = "01234321",
    .a = {.progression = "A2m F2 C3 G2 A2m F2 G2 E2",
          .lead = "E5 - A5 - C6 - B5 A5 | C6 - - . A5 - F5 . | G5 - E5 - C5 - E5 G5 | D5 - - - B4 . G4 . |"
                  "E5 - A5 - C6 - E6 -  | D6 - C6 - A5 - F5 - | G5 - B5 - D6 - B5 - | G#5 - - - E5 - B4 -",
          .kick = "K.......K.K.....",
          .top = "..h.S.h...h.S.hh",
          .fill = "..h.S.h.SsSsSSSS"},
    .b = {.progression = "F2 G2 E2m A2m D2m G2 C3 E2",
          .lead = "A5 - C6 - F6 - E6 C6 | D6 - B5 - G5 - B5 D6 | E6 - - - B5 - G5 - | A5 - C6 - E6 - A6 - |"
                  "F6 - E6 - D6 - A5 -  | B5 - D6 - G6 - F6 D6 | E6 - - - C6 - G5 - | G#5 - B5 - E6 - D6 B5",
          .kick = "K.....K...K.....",
          .top = "o.h.S.h.o.h.S.h.",
          .fill = "o.h.S.h.S.SsSSSS"},
    .bass_part = with_lowpass(square(0.25, 0.3), 1100.0),
    .arp_part = pluck(0.125, 0.09),
    .lead_part = with_vibrato(square(0.5, 0.2), 0.12, 5.5),
};

const Song kGamePlay2{
    .bpm = 172.0,
    .bass = "0..0..3.0..0..32",
    .arp = "0312",
    .a = {.progression = "E2m C3 D3 B2 E2m C3 A2m B2",
          .lead = "E5 . E5 G5 . B5 . A5   | G5 - E5 - C5 - E5 G5 | F#5 . F#5 A5 . D6 . C6 | B5 - - - D#5 - F#5 - |"
                  "E5 . E5 G5 . B5 . E6   | D6 - C6 - B5 - G5 -  | A5 - C6 - E6 - C6 A5   | B5 - - - F#5 - D#5 -",
          .kick = "K.....K.K..K....",
          .top = "..h.S.hh.hh.S.ho",
          .fill = "S.S.S.SSS.SSSSSS"},
    .b = {.progression = "A2m D3 G2 C3 A2m B2 E2m B2",
          .lead = "A5 . A5 C6 . E6 . D6  | F#5 - A5 - D6 - C6 A5 | B5 - D6 - G6 - D6 B5 | C6 - E6 - G6 - E6 C6 |"
                  "A5 - C6 - E6 - D6 C6  | B5 - D#6 - F#6 - D#6 B5 | E6 - - - B5 - G5 E5 | F#5 - - - D#5 - B4 -",
          .kick = "K...K...K...K...",
          .top = "..h.S.h.hh.hS.ho",
          .fill = "S.SSS.SSS.SSSSSS"},
    .bass_part = with_lowpass(square(0.5, 0.3), 800.0),
    .arp_part = pluck(0.25, 0.08),
    .lead_part = with_vibrato(with_lowpass(with_wave(square(0.5, 0.18), Wave::Saw), 3500.0), 0.1, 6.0),
};

const Song kGamePlay3{
    .bpm = 140.0,
    .bass = "0.000.000.003.2.",
    .arp = "01233210",
    .a = {.progression = "D2m Bb1 C2 A1 D2m Bb1 G1m A1",
          .lead = "A5 - - D6 - - C6 A5    | Bb5 - - F5 - - D5 F5 | G5 - - C6 - - Bb5 G5  | A5 - - - C#6 - E6 - |"
                  "F6 - - E6 - - D6 C6    | D6 - - Bb5 - - F5 Bb5 | G5 - Bb5 - D6 - Bb5 G5 | A5 - - - E5 - C#5 -",
          .kick = "K...K...K...K...",
          .top = "..o.S...o.o.S..h",
          .fill = "S.SSS.SSSSSSSSSS"},
    .b = {.progression = "G1m C2 F2 D2m Bb1 G1m E2 A1",
          .lead = "G5 - - Bb5 - - D6 C6  | C6 - - E6 - - G6 E6   | F6 - - C6 - - A5 C6 | D6 - - - A5 - F5 - |"
                  "Bb5 - - D6 - - F6 D6  | G5 - - Bb5 - - D6 Bb5 | G#5 - - B5 - - E6 D6 | C#6 - - - A5 - E5 -",
          .kick = "K.K.....K.K.....",
          .top = "..h.S.h...h.S.hh",
          .fill = "S.SSS.SSS.SSSSSS"},
    .bass_part = with_lowpass(with_wave(square(0.5, 0.3), Wave::Saw), 700.0),
    .arp_part = pluck(0.5, 0.07),
    .lead_part = with_vibrato(square(0.25, 0.2), 0.2, 5.0),
};

// A rising fanfare landing on a held major chord.
std::vector<float> you_win() {
  Score score(160.0, 2);
  const Instrument lead = with_vibrato(square(0.5, 0.22, 0.2), 0.15, 6.0);
  const Instrument harmony = square(0.25, 0.14, 0.2);
  // The last note starts on step 12, where the harmonies, bass, kick and crash also land.
  score.melody(lead, "C5 E5 G5 C6 - . G5 . C6 - - . E6 - - - - - - - - - - - - -", kSixteenth);
  score.melody(harmony, ". . . . . . . . E5 - - . C6 - - - - - - - - - - - - -", kSixteenth);
  score.melody(harmony, ". . . . . . . . . . . . G5 - - - - - - - - - - - - -", kSixteenth);
  score.melody(with_wave(square(0.5, 0.35), Wave::Triangle), "C3 . . . G2 . C3 . C3 - - . C3 - - - - - - - - - - - - -",
               kSixteenth);
  // Beat 3.0 is step 12 of the sixteenths, so the sparkle begins with the final chord.
  score.melody(pluck(0.125, 0.08), "C6 E6 G6 C7 G6 E6 C6 E6 G6 C7 G6 E6 C7", kSixteenth, 3.0);
  score.drums(kit(), "K.....K.K...K", kSixteenth);
  score.drums(kit(), "..s.s..S.SSSC", kSixteenth);
  return score.render_once();
}

// Four sagging "wah"s, the last one sinking.
std::vector<float> you_lose() {
  Score score(100.0, 2);
  const Instrument wah = with_lowpass(with_vibrato(with_wave(square(0.5, 0.4, 0.1), Wave::Saw), 0.25, 5.0), 500.0, 2.5);
  // Starts from wah but replaces its vibrato and filter: the cutoff now falls from 900 Hz instead
  // of rising from 500.
  Instrument sinking = with_lowpass(with_vibrato(wah, 0.5, 6.0), 900.0, -0.6);
  sinking.voice.slide = -0.35;
  sinking.voice.env.decay = 0.5;
  score.melody(wah, "G4 F#4 F4", 1.0);
  // Starts at beat 3, right after the three one-beat notes, and is held for two beats, 1.2 s at
  // 100 bpm, while the bass holds its A2.
  score.melody(sinking, "E4 -", 1.0, 3.0);
  score.melody(with_wave(square(0.5, 0.4), Wave::Triangle), "C3 B2 Bb2 A2 -", 1.0);
  score.drums(kit(), "kkkK", 1.0);
  return score.render_once();
}

}  // namespace

// Returns the unmastered mix; an id that is neither round music nor a stinger throws
// std::invalid_argument.
std::vector<float> render_music(ClipId id) {
  switch (id) {
    case ClipId::GamePlay1:
      return play(kGamePlay1);
    case ClipId::GamePlay2:
      return play(kGamePlay2);
    case ClipId::GamePlay3:
      return play(kGamePlay3);
    case ClipId::YouWin:
      return you_win();
    case ClipId::YouLose:
      return you_lose();
    default:
      throw std::invalid_argument("not music");
  }
}

}  // namespace game::sound
