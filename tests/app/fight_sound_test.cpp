// Real rounds played by the autoplay bot, their master mix taken through the mixer's
// sink as --audio-out takes it: every blow's impact lands on its contact, once; every
// move swings once; the announcer stands clear; the music sits well under the blows and
// changes without a click; the mix keeps under -1 dBTP.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "engine/engine.h"
#include "game/assets/sound/clip_catalog.h"
#include "game/assets/sound/wav.h"
#include "game/fight/scriptManager.h"
#include "game/hits/lookatMe_B.h"
#include "tests/support/fixture.h"
#include "tests/support/loudness.h"
#include "tests/support/run_binary.h"
#include "tests/support/spectrum.h"
#include "tests/support/temp_dir.h"

namespace {

using game::lookatMe_B;
using game::scriptManager;

// What the mix and the fight were at the end of each frame. Parts of the mix are
// rendered apart too, as they sound in the whole mix (ducked under the voice): the
// announcer's voice, everything else, the music bus and the blows' two sources.
struct Tape : eng::MixSink {
  explicit Tape(eng::Engine& e) : engine(e) {}
  eng::Engine& engine;
  enum Part { Voice, Rest, Music, Blows, kParts };
  std::array<std::vector<float>, kParts> parts;
  struct Frame {
    double at;  // audio clock
    float health_A, health_B;
    std::array<bool, 12> requests;
    bool over;  // the round is won or lost
  };
  std::vector<float> mono;
  std::vector<Frame> frames;
  static bool heard_in(Part part, const eng::AudioSource& s) {
    switch (part) {
      case Voice: return s.bus == eng::Bus::Voice;
      case Rest: return s.bus != eng::Bus::Voice;
      case Music: return s.bus == eng::Bus::Music;
      default: return s.object().name() == "PunchesSoundManager" || s.object().name() == "LastKickAudioSource";
    }
  }
  void write(const float* stereo, int n, long long first) override {
    for (int i = 0; i < n; ++i) mono.push_back(stereo[2 * i]);
    std::vector<float> part(2 * static_cast<std::size_t>(n));
    for (int p = 0; p < kParts; ++p) {
      std::fill(part.begin(), part.end(), 0.0f);
      engine.mixer().render(*engine.scene(), part.data(), n, static_cast<double>(first) / eng::kAudioRate,
                            [p](const eng::AudioSource& s) { return heard_in(static_cast<Part>(p), s); });
      for (int i = 0; i < n; ++i) parts[static_cast<std::size_t>(p)].push_back(part[2 * static_cast<std::size_t>(i)]);
    }
    using S = scriptManager;
    frames.push_back({static_cast<double>(first + n) / eng::kAudioRate, S::health_A, lookatMe_B::health_B,
                      {S::PlayLastKickSound, S::PlayPunchSound, S::PlaySuperPunchSound, S::PlayJabCrossSound,
                       S::PlaySuperKickSound, S::PlayKickSound, S::PlayFlipKickSound, S::PlayLegSweepKickSound,
                       S::PlayPunchSound_B, S::PlayInvertedKickSound_B, S::PlayLegSweepSound_B,
                       S::PlayFaceKickSound_B},
                      S::isWin || S::isLose});
  }
  const std::vector<float>& operator[](Part p) const { return parts[static_cast<std::size_t>(p)]; }
};

// The audio clock at the tape's first sample.
double first_sample_at(const Tape& tape) {
  return tape.frames.back().at - static_cast<double>(tape.mono.size()) / eng::kAudioRate;
}

struct Start {
  bool of_A;  // robot A's move (its own source, or the last kick)
  double at;
  double seconds;
  std::string name;
};

std::set<std::string> names_of(game::sound::ClipKind kind) {
  std::set<std::string> names;
  for (const auto& c : game::sound::kClips)
    if (c.kind == kind) names.emplace(c.name);
  return names;
}

struct Round {
  int scene;
  bool win;
};

class RenderedRounds : public ::testing::TestWithParam<Round> {};

TEST_P(RenderedRounds, EveryBlowLandsOnceOnItsContact) {
  const Round r = GetParam();
  auto engine = test::game_engine(7);
  engine->prefs().set_int("ActiveSW", 1);
  engine->prefs().set_int("ActiveMirage", 1);
  auto sink = std::make_unique<Tape>(*engine);
  const Tape& tape = *sink;
  engine->mixer().set_sink(std::move(sink));
  const std::set<std::string> impacts = names_of(game::sound::ClipKind::Blow);
  const std::set<std::string> swings = names_of(game::sound::ClipKind::Swing);
  std::vector<Start> hits, swung;
  std::vector<double> music_starts;
  struct Line {
    std::string name;
    double at, seconds;
  };
  std::vector<Line> lines;
  engine->mixer().on_clip_start = [&](const eng::AudioSource& s, const eng::AudioClip& c, double at) {
    if (s.bus == eng::Bus::Voice) lines.push_back({c.name, at, c.length()});
    const bool mine = s.object().name() == "PunchesSoundManager";
    if (impacts.count(c.name)) hits.push_back({mine || c.name == "Last Kick", at, c.length(), c.name});
    if (swings.count(c.name)) swung.push_back({mine || c.name == "Swing Last Kick", at, c.length(), c.name});
    if (s.bus == eng::Bus::Music) music_starts.push_back(at);
  };

  app::AutoplayPlan plan;
  plan.from_scene = r.scene;
  plan.rounds = 1;
  plan.passive = !r.win;
  std::ostringstream out;
  const auto results = app::autoplay(*engine, plan, out);
  ASSERT_EQ(results.size(), 1u) << out.str();
  ASSERT_EQ(results[0].win, r.win) << out.str();
  test::run_seconds(*engine, 3.0);  // the end's calls and music

  // Contacts: frames in which a robot lost health. One blow may touch twice (both
  // feet of a sweep); only its first contact is an impact.
  struct Contact {
    bool by_A;
    double at;
    bool first;
  };
  std::vector<Contact> contacts;
  int raised = 0;
  std::array<double, 2> last_swing{-1e9, -1e9}, last_contact{-1e9, -1e9};
  for (std::size_t f = 1; f < tape.frames.size(); ++f) {
    const Tape::Frame& before = tape.frames[f - 1];
    const Tape::Frame& now = tape.frames[f];
    for (std::size_t i = 0; i < now.requests.size(); ++i) raised += now.requests[i] && !before.requests[i];
    for (const Start& s : swung)
      if (s.at <= now.at + 1e-9) last_swing[s.of_A ? 0 : 1] = std::max(last_swing[s.of_A ? 0 : 1], s.at);
    for (const bool by_A : {true, false}) {
      const float was = by_A ? before.health_B : before.health_A;
      const float is = by_A ? now.health_B : now.health_A;
      if (!(is < was)) continue;
      const int who = by_A ? 0 : 1;
      const bool fresh = last_swing[who] > last_contact[who] || now.at - last_swing[who] > 3.0;
      contacts.push_back({by_A, now.at, fresh});
      last_contact[who] = now.at;
    }
  }
  ASSERT_FALSE(contacts.empty());

  constexpr double kWithin = 0.05;
  int first_contacts = 0;
  for (const Contact& c : contacts) {
    if (!c.first) continue;
    ++first_contacts;
    const auto near = std::count_if(hits.begin(), hits.end(), [&](const Start& h) {
      return h.of_A == c.by_A && std::abs(h.at - c.at) <= kWithin;
    });
    EXPECT_EQ(near, 1) << (c.by_A ? "robot A" : "robot B") << "'s contact at " << c.at;
  }
  EXPECT_EQ(static_cast<int>(hits.size()), first_contacts) << "an impact with no contact of its own";
  EXPECT_EQ(static_cast<int>(swung.size()), raised) << "one swing for every request raised";

  EXPECT_LE(test::true_peak(tape.mono, 0.6), std::pow(10.0, -1.0 / 20.0));

  // Every line the announcer speaks stands 10 dB clear of the rest in the speech band.
  std::vector<std::string> said;
  for (const Line& l : lines) {
    said.push_back(l.name);
    const auto from = static_cast<std::ptrdiff_t>(std::lround((l.at - first_sample_at(tape)) * eng::kAudioRate));
    const auto count = static_cast<std::ptrdiff_t>(std::lround(l.seconds * eng::kAudioRate));
    ASSERT_GE(from, 0);
    ASSERT_LE(from + count, static_cast<std::ptrdiff_t>(tape[Tape::Voice].size())) << l.name;
    const std::span<const float> voice(tape[Tape::Voice].data() + from, static_cast<std::size_t>(count));
    const std::span<const float> rest(tape[Tape::Rest].data() + from, static_cast<std::size_t>(count));
    const double margin = 10.0 * std::log10(test::spectrum(voice, eng::kAudioRate).band(300.0, 4000.0) /
                                            test::spectrum(rest, eng::kAudioRate).band(300.0, 4000.0));
    EXPECT_GE(margin, 10.0) << l.name << " at " << l.at;
  }
  ASSERT_GE(said.size(), 4u);
  EXPECT_EQ(said[1], "Voice Fight");
  EXPECT_EQ(said[said.size() - 2], "Voice KO");
  EXPECT_EQ(said.back(), r.win ? "Voice You Win" : "Voice You Lose");
  EXPECT_LE(lines[1].at + lines[1].seconds - lines[0].at, 1.7) << "both called as the fight opens";

  // Stretches of the tape by the audio clock.
  const double t0 = first_sample_at(tape);
  const auto stretch = [&](const std::vector<float>& x, double from, double seconds) {
    const auto a = std::clamp<std::ptrdiff_t>(std::lround((from - t0) * eng::kAudioRate), 0,
                                              static_cast<std::ptrdiff_t>(x.size()));
    const auto b = std::clamp<std::ptrdiff_t>(a + std::lround(seconds * eng::kAudioRate), a,
                                              static_cast<std::ptrdiff_t>(x.size()));
    return std::span<const float>(x.data() + a, static_cast<std::size_t>(b - a));
  };

  // Each impact, as the blows' sources play it, keeps a tenth of its energy in 1-5 kHz
  // (one the voice's ducking reaches, which bends its shape, is left to the clip's test).
  const auto under_the_voice = [&](const Start& h) {
    return std::any_of(lines.begin(), lines.end(), [&](const Line& l) {
      return h.at + h.seconds > l.at - eng::Mixer::kDuckIn && h.at < l.at + l.seconds + eng::Mixer::kDuckOut;
    });
  };
  int clear = 0;
  for (const Start& h : hits) {
    if (under_the_voice(h)) continue;
    ++clear;
    EXPECT_GE(test::band_share(stretch(tape[Tape::Blows], h.at, h.seconds), eng::kAudioRate, 1000.0, 5000.0), 0.10)
        << h.name << " at " << h.at;
  }
  EXPECT_GT(clear, 0);

  // The fight, until it is won or lost: the music sits 12-16 LU under the blows,
  // without an offset.
  const auto over = std::find_if(tape.frames.begin(), tape.frames.end(), [](const Tape::Frame& f) { return f.over; });
  ASSERT_NE(over, tape.frames.end());
  const double fight_seconds = over->at - t0;
  const auto fight_music = stretch(tape[Tape::Music], t0, fight_seconds);
  const double margin = test::integrated_loudness(stretch(tape[Tape::Blows], t0, fight_seconds)) -
                        test::integrated_loudness(fight_music);
  EXPECT_GE(margin, 12.0) << "LU of the blows over the music";
  EXPECT_LE(margin, 16.0) << "LU of the blows over the music";
  double offset = 0.0;
  for (float s : fight_music) offset += s;
  EXPECT_LT(std::abs(offset / static_cast<double>(fight_music.size())), 1e-4) << "the music's mean";

  // The whole round, its end included, near -16 LUFS integrated: a busy round louder,
  // a round of few blows quieter.
  const double master = test::integrated_loudness(tape.mono);
  EXPECT_GE(master, -19.0) << "LUFS integrated";
  EXPECT_LE(master, -13.0) << "LUFS integrated";

  // The music changes without a click: around the switch at the round's end and the
  // stinger's start, no step larger than the music's own largest step in the fight.
  const auto largest_step = [](std::span<const float> x) {
    float step = 0.0f;
    for (std::size_t i = 1; i < x.size(); ++i) step = std::max(step, std::abs(x[i] - x[i - 1]));
    return step;
  };
  const float own = largest_step(fight_music);
  ASSERT_GE(music_starts.size(), 2u);
  for (const double at : {over->at, music_starts.back()})
    EXPECT_LE(largest_step(stretch(tape[Tape::Music], at - 0.05, 0.2)), own) << "at " << at;
}

INSTANTIATE_TEST_SUITE_P(WonAndLost, RenderedRounds,
                         ::testing::Values(Round{3, true}, Round{3, false}, Round{8, true}, Round{8, false},
                                           Round{12, true}, Round{12, false}),
                         [](const auto& info) {
                           return "Scene" + std::to_string(info.param.scene) + (info.param.win ? "Won" : "Lost");
                         });

}  // namespace

namespace {

// --audio-out from the command line: the run's whole mix in a WAV file, as long as the
// run; a file that cannot be written is one error line before anything runs.
TEST(CommandLine, AudioOutWritesTheRunsMixAsAWavFile) {
  test::TempDir dir;
  const std::string wav = dir.file("fight.wav");
  const auto r = test::run_ringbots({"--headless", "--console", "--quiet", "--audio-out", wav},
                                    "scene 3\nframes 120\nquit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const game::sound::Recording heard = game::sound::read_wav(wav);
  EXPECT_EQ(heard.rate, eng::kAudioRate);
  EXPECT_NEAR(static_cast<double>(heard.samples.size()) / eng::kAudioRate, 2.0, 0.05);
  float peak = 0.0f;
  for (float s : heard.samples) peak = std::max(peak, std::abs(s));
  EXPECT_GT(peak, 0.01f) << "the round's music and murmur";

  const auto bad = test::run_ringbots({"--headless", "--autoplay", "--audio-out", dir.file("no/such/folder.wav")});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err.rfind("error: --audio-out: cannot write ", 0), 0u) << bad.err;
  EXPECT_EQ(bad.out, "");
}

}  // namespace
