#include "game/assets/sound/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/assets/sound/clip_catalog.h"
#include "game/assets/sound/clips.h"
#include "game/assets/sound/wav.h"

namespace {

using game::sound::ClipInfo;
using game::sound::ClipKind;
using game::sound::kClips;
using game::sound::kSampleRate;
using game::sound::render_clip;

std::string test_name(const testing::TestParamInfo<ClipInfo>& info) {
  std::string name;
  for (char c : info.param.name)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
}

std::vector<ClipInfo> clips_of(ClipKind kind) {
  std::vector<ClipInfo> found;
  std::copy_if(kClips.begin(), kClips.end(), std::back_inserter(found),
               [kind](const ClipInfo& c) { return c.kind == kind; });
  return found;
}

class EveryClip : public testing::TestWithParam<ClipInfo> {};

TEST_P(EveryClip, IsAudibleAndAsLongAsItsKindAllows) {
  const std::vector<float> samples = render_clip(GetParam().id);
  const double seconds = static_cast<double>(samples.size()) / kSampleRate;
  const auto range = game::sound::length_range(GetParam().kind);
  EXPECT_GE(seconds, range.min);
  EXPECT_LE(seconds, range.max);

  float peak = 0.0f;
  double energy = 0.0;
  for (float s : samples) {
    peak = std::max(peak, std::abs(s));
    energy += static_cast<double>(s) * s;
  }
  EXPECT_GT(peak, 0.5f);
  EXPECT_LT(peak, 1.0f) << "would clip";
  EXPECT_GT(std::sqrt(energy / static_cast<double>(samples.size())), 0.02) << "too quiet";
}

TEST_P(EveryClip, RendersTheSameEveryTime) { EXPECT_EQ(render_clip(GetParam().id), render_clip(GetParam().id)); }

INSTANTIATE_TEST_SUITE_P(Catalog, EveryClip, testing::ValuesIn(kClips), test_name);

class MusicLoop : public testing::TestWithParam<ClipInfo> {};

// Played on repeat, the last sample is followed by the first: that jump must
// look like any other step of the music, or the player hears a click.
TEST_P(MusicLoop, JoinsItsStartWithoutAClick) {
  const std::vector<float> samples = render_clip(GetParam().id);
  ASSERT_GT(samples.size(), 2u);
  std::vector<float> steps;
  for (std::size_t i = 1; i < samples.size(); ++i) steps.push_back(std::abs(samples[i] - samples[i - 1]));
  const auto typical = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 9 / 10);
  std::nth_element(steps.begin(), typical, steps.end());
  EXPECT_LE(std::abs(samples.front() - samples.back()), *typical);
}

INSTANTIATE_TEST_SUITE_P(Catalog, MusicLoop, testing::ValuesIn(clips_of(ClipKind::MusicLoop)), test_name);

TEST(Wav, FileIs16BitMonoPcmAtTheGameRate) {
  const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f};
  const std::string path = testing::TempDir() + "ringbots_synth_test.wav";
  game::sound::write_wav(path, samples);
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  ASSERT_EQ(bytes, game::sound::encode_wav(samples));
  ASSERT_EQ(bytes.size(), game::sound::kWavHeaderBytes + 2 * samples.size());

  const auto tag = [&](std::size_t at) { return std::string(bytes.begin() + at, bytes.begin() + at + 4); };
  const auto u16 = [&](std::size_t at) { return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8); };
  const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  EXPECT_EQ(tag(0), "RIFF");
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
  EXPECT_EQ(pcm, (std::vector<std::int16_t>{0, 16384, -16384, 32767, -32767, 32767}));
}

}  // namespace
