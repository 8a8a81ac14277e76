/*
 * Judges the game's sounds by measuring their samples (length, peak, energy, spectrum, likeness
 * between sections) rather than by comparing them with stored audio. The catalogue drives most of
 * the clip tests, picked by kind, so a new entry is tested without a change here. Voice clips take
 * a longer path: a speech recording is read from a WAV file and handed to the renderer, while
 * other kinds need only their id. The WAV tests check the writer byte by byte and give the reader
 * files built by hand, and the voice effect is fed a made-up tone whose right result can be worked
 * out.
 */
#include "game/assets/sound/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/assets/sound/clip_catalog.h"
#include "game/assets/sound/clips.h"
#include "game/assets/sound/recipes.h"
#include "game/assets/sound/wav.h"
#include "tests/support/spectrum.h"

namespace {

using game::sound::ClipInfo;
using game::sound::ClipKind;
using game::sound::kClips;
using game::sound::kSampleRate;
using game::sound::render_clip;

// GoogleTest takes only letters, digits and underscores in a parameter's name, so the rest is
// dropped. Names must stay unique after that: "a-b" and "ab" would both become "ab" and stop the
// test program.
std::string test_name(const testing::TestParamInfo<ClipInfo>& info) {
  std::string name;
  for (char c : info.param.name)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
}

// A clip as the build makes it: a voice from espeak-ng's reading, made at build time.
std::vector<float> render(const ClipInfo& clip) {
  if (clip.kind != ClipKind::Voice) return render_clip(clip.id);
  // A voice whose recording is missing from this directory fails its tests here, as read_wav
  // throws when there is no file.
  const game::sound::Recording speech =
      game::sound::read_wav(std::string(RINGBOTS_TEST_SPEECH_DIR) + "/" + game::sound::file_name(clip));
  return render_clip(clip.id, &speech);
}

// Keeps the catalogue's order, and gives an empty vector for a kind with no clips.
std::vector<ClipInfo> clips_of(ClipKind kind) {
  std::vector<ClipInfo> found;
  std::copy_if(kClips.begin(), kClips.end(), std::back_inserter(found),
               [kind](const ClipInfo& c) { return c.kind == kind; });
  return found;
}

class EveryClip : public testing::TestWithParam<ClipInfo> {};

TEST_P(EveryClip, IsAudibleAndAsLongAsItsKindAllows) {
  const std::vector<float> samples = render(GetParam());
  const double seconds = static_cast<double>(samples.size()) / kSampleRate;
  const auto range = game::sound::length_range(GetParam().kind);
  EXPECT_GE(seconds, range.min);
  EXPECT_LE(seconds, range.max);

  // The peak must stay under 1.0 because the WAV encoder holds larger values at full scale, which
  // flattens the wave. The sum is kept in double, as a float would lose small squares once the
  // total is large.
  float peak = 0.0f;
  double energy = 0.0;
  for (float s : samples) {
    peak = std::max(peak, std::abs(s));
    energy += static_cast<double>(s) * s;
  }
  EXPECT_GT(peak, 0.5f);
  EXPECT_LT(peak, 1.0f) << "would clip";
  // The root mean square catches what the peak misses: one sample of 0.9 in 48000 of silence
  // passes the peak check but gives only about 0.004 here.
  EXPECT_GT(std::sqrt(energy / static_cast<double>(samples.size())), 0.02) << "too quiet";
}

// Samples are compared exactly, so noise in a recipe must come from a fixed seed and no state may
// carry over from one render to the next.
TEST_P(EveryClip, RendersTheSameEveryTime) { EXPECT_EQ(render(GetParam()), render(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Catalog, EveryClip, testing::ValuesIn(kClips), test_name);

class EveryLoop : public testing::TestWithParam<ClipInfo> {};

// Played on repeat, the last sample is followed by the first: that jump must
// look like any other step of the music, or the player hears a click.
TEST_P(EveryLoop, JoinsItsStartWithoutAClick) {
  const std::vector<float> samples = render_clip(GetParam().id);
  // Stops the test before an empty list of steps could be dereferenced below.
  ASSERT_GT(samples.size(), 2u);
  std::vector<float> steps;
  for (std::size_t i = 1; i < samples.size(); ++i) steps.push_back(std::abs(samples[i] - samples[i - 1]));
  // The position of the 90th percentile: of 1000 steps, index 900. It is below the size for any
  // list that isn't empty, so the iterator can be read.
  const auto typical = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 9 / 10);
  // Puts just that one element in its sorted place, which is cheaper than a full sort. It shuffles
  // the steps, so their order in time is lost from here on.
  std::nth_element(steps.begin(), typical, steps.end());
  EXPECT_LE(std::abs(samples.front() - samples.back()), *typical);
}

std::vector<ClipInfo> loops() {
  std::vector<ClipInfo> found = clips_of(ClipKind::MusicLoop);
  for (const ClipInfo& c : clips_of(ClipKind::CrowdLoop)) found.push_back(c);
  return found;
}

INSTANTIATE_TEST_SUITE_P(Catalog, EveryLoop, testing::ValuesIn(loops()), test_name);

// A round's music is a tune of two sections, A A B A: heard as quarters, the second
// repeats the first, the third is something else, and none of it carries an offset.
TEST(RoundMusic, RunsThirtyTwoBarsWithASecondSection) {
  for (const ClipInfo& clip : clips_of(ClipKind::MusicLoop)) {
    SCOPED_TRACE(std::string(clip.name));
    const std::vector<float> samples = render_clip(clip.id);
    // Whole division leaves out up to three samples at the end.
    const std::size_t quarter = samples.size() / 4;
    const auto part = [&](int q) { return std::span<const float>(samples).subspan(q * quarter, quarter); };
    // Normalised correlation: 1 for the same shape at any loudness, near 0 for unrelated sound. If
    // b is twice a, ab is 2aa and bb is 4aa, so the result is 2aa / 2aa = 1. A silent quarter
    // gives 0/0, and that NaN fails every comparison below.
    const auto likeness = [&](int a, int b) {
      double ab = 0.0, aa = 0.0, bb = 0.0;
      for (std::size_t i = 0; i < quarter; ++i) {
        ab += static_cast<double>(part(a)[i]) * part(b)[i];
        aa += static_cast<double>(part(a)[i]) * part(a)[i];
        bb += static_cast<double>(part(b)[i]) * part(b)[i];
      }
      return ab / std::sqrt(aa * bb);
    };
    // The bound is 0.8 rather than 1, so a repeated section may vary a little.
    EXPECT_GT(likeness(0, 1), 0.8);
    EXPECT_GT(likeness(0, 3), 0.8);
    EXPECT_LT(likeness(0, 2), 0.5);
    // A constant offset would also make unlike quarters seem alike. The limit of 1e-5 is less than
    // one step of a 16-bit sample, about 3e-5.
    double mean = 0.0;
    for (float s : samples) mean += s;
    EXPECT_LT(std::abs(mean / static_cast<double>(samples.size())), 1e-5);
  }
}

// Small speakers play little under 300 Hz: every impact keeps a tenth of its energy
// in 1-5 kHz, where its metal clang and crack are.
TEST(BlowClips, EveryImpactReadsOnSmallSpeakers) {
  for (const ClipInfo& clip : clips_of(ClipKind::Blow)) {
    SCOPED_TRACE(std::string(clip.name));
    EXPECT_GE(test::band_share(render(clip), kSampleRate, 1000.0, 5000.0), 0.10);
  }
}

// Each move its own sound, and the heavy ones heavier: more energy than any light one.
TEST(BlowClips, HeavyImpactsOutweighTheLightOnes) {
  using game::sound::ClipId;
  // The sum is not divided by the length, so a longer sound counts as heavier than a short one of
  // the same loudness.
  const auto energy = [](ClipId id) {
    double e = 0.0;
    for (float s : render_clip(id)) e += static_cast<double>(s) * s;
    return e;
  };
  const ClipId light[] = {ClipId::JabPunch, ClipId::ShortPunch, ClipId::Kick, ClipId::PunchB};
  const ClipId heavy[] = {ClipId::SuperPunch, ClipId::SuperKick, ClipId::LastKick};
  // Each heavy blow must beat each light one by a fifth, not merely beat their average.
  for (const ClipId h : heavy)
    for (const ClipId l : light) EXPECT_GT(energy(h), 1.2 * energy(l));
  std::vector<std::vector<float>> all;
  for (const ClipInfo& clip : clips_of(ClipKind::Blow)) all.push_back(render(clip));
  // Starting at i + 1 takes each pair once and never sets a clip against itself. This shows that
  // no two are identical, not how far apart they sound.
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j) EXPECT_NE(all[i], all[j]);
}

TEST(Wav, FileIs16BitMonoPcmAtTheGameRate) {
  // Silence, both halves, both ends of the range, and one value beyond it. Six samples make 12
  // bytes of data after a header of 44, so 56 bytes in all.
  const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f};
  const std::string path = testing::TempDir() + "ringbots_synth_test.wav";
  game::sound::write_wav(path, samples);
  std::ifstream file(path, std::ios::binary);
  // The stream buffer iterator reads raw bytes; a formatted one would skip those that look like
  // white space.
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  ASSERT_EQ(bytes, game::sound::encode_wav(samples));
  // An assertion that stops, since the readers below index the bytes without checking bounds.
  ASSERT_EQ(bytes.size(), game::sound::kWavHeaderBytes + 2 * samples.size());

  const auto tag = [&](std::size_t at) { return std::string(bytes.begin() + at, bytes.begin() + at + 4); };
  // Fields are stored low byte first: 0x80 then 0xBB reads as 0xBB80, which is 48000.
  const auto u16 = [&](std::size_t at) { return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8); };
  const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  EXPECT_EQ(tag(0), "RIFF");
  // The RIFF size leaves out the tag and the size field itself: 56 - 8 = 48.
  EXPECT_EQ(u32(4), bytes.size() - 8);
  EXPECT_EQ(tag(8), "WAVE");
  EXPECT_EQ(tag(12), "fmt ");
  EXPECT_EQ(u32(16), 16u);
  EXPECT_EQ(u16(20), 1u);  // PCM
  EXPECT_EQ(u16(22), 1u);  // mono
  EXPECT_EQ(u32(24), 48000u);
  EXPECT_EQ(u32(28), 96000u);  // bytes per second
  EXPECT_EQ(u16(32), 2u);      // bytes per frame
  EXPECT_EQ(u16(34), 16u);
  EXPECT_EQ(tag(36), "data");
  EXPECT_EQ(u32(40), 2 * samples.size());

  std::vector<std::int16_t> pcm;
  for (std::size_t at = 44; at < bytes.size(); at += 2) pcm.push_back(static_cast<std::int16_t>(u16(at)));
  // The range is symmetric: -1.0 becomes -32767, so -32768 is not used, and 2.0 is held at 32767
  // instead of wrapping round to a negative value.
  EXPECT_EQ(pcm, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 32767}));
}

// Bytes of a 16-bit PCM WAV file; `data_size` overrides the data chunk's size field.
std::string pcm_wav(int channels, std::uint32_t rate, const std::vector<std::int16_t>& samples,
                    std::uint32_t data_size = 0) {
  // Written apart from encode_wav, so the reader is not tested merely against the game's own
  // writer.
  const auto u16 = [](std::string& s, std::uint32_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
  };
  const auto u32 = [&](std::string& s, std::uint32_t v) {
    u16(s, v & 0xFFFF);
    u16(s, v >> 16);
  };
  std::string out = "RIFF";
  // 36 header bytes follow this field, then the data. It keeps the true size even when data_size
  // is overridden.
  u32(out, 36 + 2 * static_cast<std::uint32_t>(samples.size()));
  out += "WAVEfmt ";
  u32(out, 16);
  u16(out, 1);
  u16(out, static_cast<std::uint32_t>(channels));
  u32(out, rate);
  u32(out, rate * 2 * static_cast<std::uint32_t>(channels));
  u16(out, 2 * static_cast<std::uint32_t>(channels));
  u16(out, 16);
  out += "data";
  // Zero stands for "use the real size", so a data size field of zero can't be asked for while
  // there are samples.
  u32(out, data_size ? data_size : 2 * static_cast<std::uint32_t>(samples.size()));
  for (std::int16_t v : samples) u16(out, static_cast<std::uint16_t>(v));
  return out;
}

std::string write_file(const std::string& name, const std::string& bytes) {
  const std::string path = testing::TempDir() + name;
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // path is returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(Wav, ReadsRecordingsAsEspeakWritesThem) {
  using game::sound::read_wav;
  const auto mono = read_wav(write_file("ringbots_mono.wav", pcm_wav(1, 22050, {0, 16384, -32768})));
  EXPECT_EQ(mono.rate, 22050);
  // The reader divides by 32768, so these values are exact in float and can be compared with ==.
  EXPECT_EQ(mono.samples, (std::vector<float>{0.0f, 0.5f, -1.0f}));
  // Streamed to a file, the data chunk's size is left at "unknown".
  const auto streamed = read_wav(write_file("ringbots_streamed.wav", pcm_wav(1, 22050, {100, 200}, 0xFFFFFFFFu)));
  // Only the four bytes that are really there count, whatever the size field claims.
  EXPECT_EQ(streamed.samples.size(), 2u);
  const auto stereo = read_wav(write_file("ringbots_stereo.wav", pcm_wav(2, 48000, {16384, 0})));
  // Two channels are averaged into one: (0.5 + 0) / 2 = 0.25, one sample for each frame.
  EXPECT_EQ(stereo.samples, (std::vector<float>{0.25f}));

  // Its first 36 bytes are the RIFF and format parts, so cutting there leaves a valid start with
  // no data chunk.
  const std::string good = pcm_wav(1, 22050, {1, 2});
  for (const auto& [label, bytes] :
       std::vector<std::pair<const char*, std::string>>{{"empty", ""},
                                                        {"text", "not a sound, only words"},
                                                        {"no data", good.substr(0, 36)},
                                                        {"three channels", pcm_wav(3, 22050, {1, 2, 3})},
                                                        {"rate out of range", pcm_wav(1, 100, {1})}}) {
    EXPECT_THROW(read_wav(write_file("ringbots_bad.wav", bytes)), std::runtime_error) << label;
  }
  EXPECT_THROW(read_wav(testing::TempDir() + "ringbots_no_such.wav"), std::runtime_error);
}

// Level of one frequency in `x` (Goertzel), relative to the signal's own scale.
double level_at(const std::vector<float>& x, double hz) {
  const double w = 2.0 * 3.141592653589793 * hz / kSampleRate;
  double s1 = 0.0, s2 = 0.0;
  for (float v : x) {
    const double s0 = v + 2.0 * std::cos(w) * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // A sine of amplitude A that fills x gives about A / 2. Silence in x lowers the result, so
  // compare only levels taken from the same signal.
  return std::sqrt(s1 * s1 + s2 * s2 - 2.0 * std::cos(w) * s1 * s2) / static_cast<double>(x.size());
}

// A steady 400 Hz "vowel" at espeak-ng's rate, with silence either side.
TEST(RobotVoice, TrimsTheSilenceRingsTheToneAndLetsTheBoxRing) {
  game::sound::Recording speech;
  speech.rate = 22050;
  // 2205 samples are 0.1 s at this rate and the tone's 11025 are 0.5 s, so with the silence after
  // it the input lasts 0.7 s.
  speech.samples.assign(2205, 0.0f);
  for (int i = 0; i < 11025; ++i)
    speech.samples.push_back(0.5f * std::sin(2.0 * 3.141592653589793 * 400.0 * i / 22050));
  speech.samples.resize(speech.samples.size() + 2205, 0.0f);

  const std::vector<float> robot = game::sound::render_voice(speech);
  // Measured at the game's rate, so the length comes out right only if the speech was also
  // resampled from 22050.
  const double seconds = static_cast<double>(robot.size()) / kSampleRate;
  EXPECT_NEAR(seconds, 0.5 + 0.15, 0.02) << "the tone, then the box's ring";

  // The ring modulator puts the tone's energy either side of it, 75 Hz away.
  const double tone = level_at(robot, 400.0);
  EXPECT_GT(level_at(robot, 325.0), 0.5 * tone);
  EXPECT_GT(level_at(robot, 475.0), 0.5 * tone);
  // 1000 Hz is far from the tone and from both side frequencies, so energy there would mean the
  // effect adds sound where it should not.
  EXPECT_LT(level_at(robot, 1000.0), 0.05 * tone);

  // After the tone stops, the box still rings for a moment, then dies away.
  const auto rms = [&](double from, double to) {
    double e = 0.0;
    const auto a = static_cast<std::size_t>(from * kSampleRate), b = static_cast<std::size_t>(to * kSampleRate);
    for (std::size_t i = a; i < b; ++i) e += static_cast<double>(robot[i]) * robot[i];
    return std::sqrt(e / static_cast<double>(b - a));
  };
  EXPECT_GT(rms(0.0, 0.02), 0.1) << "starts with the sound, not the silence";
  EXPECT_GT(rms(0.5, 0.51), 0.01);
  // The ring must fall at least tenfold, which is 20 dB, within about an eighth of a second.
  EXPECT_LT(rms(0.62, 0.64), 0.1 * rms(0.5, 0.51));
}

// Speech can be lacking in two ways, no recording at all or one that holds only silence, and both
// must be refused rather than rendered as a silent clip.
TEST(RobotVoice, AVoiceClipNeedsItsSpeech) {
  EXPECT_THROW(render_clip(game::sound::ClipId::VoiceFight), std::invalid_argument);
  const game::sound::Recording silence{.samples = std::vector<float>(1000, 0.0f), .rate = 22050};
  EXPECT_THROW(render_clip(game::sound::ClipId::VoiceFight, &silence), std::invalid_argument);
}

}  // namespace
