/*
 * Checks the engine's audio end to end: when sources play, what the mixer renders, how the limiter
 * shapes loud sums, and how WAV files become clips. No sound device is involved. Tests build a
 * scene, set a clip on its source, start it, move the mixer's clock by hand or by whole frames,
 * then read flags or rendered samples. Playback depends on that clock, and mix and render take an
 * explicit start time, so a test can render a stretch before or after the clock's present. Most
 * clips are flat or simple ramps, which lets the expected sample values be worked out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio.h"
#include "engine/audio/limiter.h"
#include "tests/support/fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using eng::kAudioRate;

// Every sample has the same value, so a rendered level shows directly which clips sound and at
// what gain. The length in seconds is samples / kAudioRate.
eng::ClipRef make_clip(std::string name, std::size_t samples, float value = 0.5f) {
  auto c = std::make_shared<eng::AudioClip>();
  c->name = std::move(name);
  c->samples.assign(samples, value);
  return c;
}

// One source in a scene; the audio clock is moved by hand.
class Source : public ::testing::Test {
 protected:
  // The builder stores the new source in src while the scene is being made. It captures this, so a
  // later load of the same scene can run it again and point src at the replacement.
  void SetUp() override {
    e = test::engine_with_scene([this](eng::Scene& s) { src = &s.create("Speaker").add<eng::AudioSource>(); });
    src->clip = make_clip("Half", kAudioRate / 2);  // 0.5 s
  }
  void advance(double s) { e->mixer().advance(s); }
  std::unique_ptr<eng::Engine> e;
  // Not owned: it points into the scene held by e, and goes stale once that scene ends or e is
  // replaced.
  eng::AudioSource* src = nullptr;
};

TEST_F(Source, PlaysForTheClipsLength) {
  EXPECT_FALSE(src->is_playing());
  src->play();
  EXPECT_TRUE(src->is_playing());
  // The checks sit at 0.49 and 0.51, either side of the 0.5 s end, so rounding in the clock cannot
  // decide them.
  advance(0.49);
  EXPECT_TRUE(src->is_playing());
  advance(0.02);
  EXPECT_FALSE(src->is_playing());
}

// The second play comes at 0.4 and moves the end from 0.5 to 0.9. At 0.8 the first run would be
// over, so still playing there proves the restart; 0.91 is past the new end.
TEST_F(Source, PlayAgainRestartsFromTheBeginning) {
  src->play();
  advance(0.4);
  src->play();
  advance(0.4);
  EXPECT_TRUE(src->is_playing());
  advance(0.11);
  EXPECT_FALSE(src->is_playing());
}

TEST_F(Source, WithoutAClipPlayDoesNothing) {
  src->clip = nullptr;
  src->play();
  src->play_delayed(0.2);
  EXPECT_FALSE(src->is_playing());
}

// The start falls at 0.3 and the end at 0.8. The checks at 0.29, 0.79 and 0.81 cover the wait, the
// last of the clip and the time after it.
TEST_F(Source, DelayedPlayCountsAsPlayingDuringTheDelay) {
  src->play_delayed(0.3);
  EXPECT_TRUE(src->is_playing());
  advance(0.29);
  EXPECT_TRUE(src->is_playing());
  advance(0.5);  // 0.79: 0.49 into the clip
  EXPECT_TRUE(src->is_playing());
  advance(0.02);
  EXPECT_FALSE(src->is_playing());
}

// The second request, made at 0.4, replaces the start at 0.45 with one at 0.85, so the clip ends
// at 1.35. The check is at 1.3; had the first start stood, the clip would have ended at 0.95.
TEST_F(Source, AskingAgainPostponesTheDelayedStart) {
  src->play_delayed(0.45);
  advance(0.4);
  src->play_delayed(0.45);
  advance(0.9);  // 0.45 into the clip started at 0.85
  EXPECT_TRUE(src->is_playing());
}

TEST_F(Source, OneShotIsLayeredAndLeavesTheClip) {
  const eng::ClipRef main_clip = src->clip;
  src->play_one_shot(make_clip("Blip", kAudioRate / 5));  // 0.2 s
  EXPECT_EQ(src->clip, main_clip);
  EXPECT_TRUE(src->is_playing());
  advance(0.21);
  EXPECT_FALSE(src->is_playing());

  // The clock is at 0.21 here, so the clip ends at 0.71. The one-shot starts at 0.51 and lasts
  // until 1.51: at 0.81 it alone keeps the source playing, and at 1.52 both are over.
  src->play();
  advance(0.3);
  src->play_one_shot(make_clip("Long", kAudioRate));  // outlasts the clip
  advance(0.3);
  EXPECT_TRUE(src->is_playing());
  advance(0.71);
  EXPECT_FALSE(src->is_playing());
}

TEST_F(Source, StopEndsClipDelayAndOneShots) {
  src->play_delayed(1.0);
  src->play_one_shot(make_clip("Blip", kAudioRate));
  src->stop();
  EXPECT_FALSE(src->is_playing());
  // At 1.2 the delayed clip would be sounding, from 1.0 to 1.5, if stop had not cancelled the
  // pending start as well.
  advance(1.2);
  EXPECT_FALSE(src->is_playing());
}

TEST_F(Source, LoopKeepsPlayingUntilItIsTurnedOff) {
  src->loop = true;
  src->play();
  advance(10.25);
  EXPECT_TRUE(src->is_playing());
  // The loop flag is read when is_playing is asked, not fixed by play. Without it, 10.25 s is far
  // beyond the clip's 0.5 s, so the source is finished at once.
  src->loop = false;
  EXPECT_FALSE(src->is_playing());
}

TEST_F(Source, PlayOnOpenStartsAtStartUp) {
  src->play_on_open = true;
  // Setting up the scene does not start the source; the first frame does. That leaves room to set
  // play_on_open and the clip after the scene is built.
  EXPECT_FALSE(src->is_playing());
  e->frame(test::kFrame);
  EXPECT_TRUE(src->is_playing());
}

// ---- Mixing ------------------------------------------------------------------

std::vector<float> left_channel(const std::vector<float>& stereo) {
  // Input is interleaved, left then right, so the step is two and the result has half as many
  // values.
  std::vector<float> out;
  for (std::size_t i = 0; i < stereo.size(); i += 2) {
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns one.
    EXPECT_EQ(stereo[i], stereo[i + 1]) << "mono clips sound the same on both sides";
    out.push_back(stereo[i]);
  }
  return out;
}

TEST_F(Source, MixSoundsOnlyWhereTheClipPlays) {
  src->clip = make_clip("Short", 100);
  src->volume = 0.5f;
  src->play_delayed(100.0 / kAudioRate);
  std::vector<float> out(2 * 300, 0.0f);
  src->mix(out.data(), 300, 0.0);
  const auto l = left_channel(out);
  for (int i = 0; i < 300; ++i) EXPECT_FLOAT_EQ(l[i], i >= 100 && i < 200 ? 0.25f : 0.0f) << i;
}

// The ramp wraps every three samples. The one-shot starts at sample 2 and adds 0.5 * 0.5 = 0.25 to
// two of them: 0.3 + 0.25 = 0.55, then 0.1 + 0.25 = 0.35. Mixing begins at 0.0, behind the clock,
// so starts keep their own times however late they are mixed.
TEST_F(Source, MixWrapsLoopsAndLayersOneShots) {
  auto ramp = std::make_shared<eng::AudioClip>();
  ramp->samples = {0.1f, 0.2f, 0.3f};
  src->clip = ramp;
  src->loop = true;
  src->play();
  advance(2.0 / kAudioRate);
  src->play_one_shot(make_clip("Tick", 2, 0.5f), 0.5f);
  std::vector<float> out(2 * 8, 0.0f);
  src->mix(out.data(), 8, 0.0);
  const std::vector<float> expected{0.1f, 0.2f, 0.55f, 0.35f, 0.2f, 0.3f, 0.1f, 0.2f};
  const auto l = left_channel(out);
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(l[i], expected[i]) << i;
}

// A restart or a stop ramps what was sounding down over a few milliseconds: no step.
TEST_F(Source, RestartAndStopFadeOutInsteadOfCutting) {
  enum class How { Restart, Stop };
  for (const How how : {How::Restart, How::Stop}) {
    SCOPED_TRACE(how == How::Restart ? "restart" : "stop");
    src->clip = make_clip("Flat", kAudioRate, 0.5f);
    src->loop = false;
    src->play();
    advance(0.1);
    // Taken before the restart or stop, so the mix below begins at the very moment the fade does.
    const double at = e->mixer().clock();
    if (how == How::Restart) {
      src->clip = make_clip("Silent", kAudioRate, 0.0f);  // only the old clip is heard
      src->play();
      EXPECT_TRUE(src->is_playing());
    } else {
      src->stop();
      EXPECT_FALSE(src->is_playing());  // on its way out: no longer playing
    }
    const int fade = static_cast<int>(std::lround(eng::AudioSource::kRestartFade * kAudioRate));
    // The extra 100 frames reach past the fade, to show that it ends in silence.
    std::vector<float> out(2 * (fade + 100), 0.0f);
    src->mix(out.data(), fade + 100, at);
    const auto l = left_channel(out);
    EXPECT_FLOAT_EQ(l[0], 0.5f);
    for (int i = 1; i < fade + 100; ++i) {
      ASSERT_LE(l[i], l[i - 1]) << i;
      // A straight ramp from 0.5 to zero drops 0.5 / fade per frame. The small allowance is for
      // float rounding; a cut would drop 0.5 in one frame.
      ASSERT_LT(l[i - 1] - l[i], 0.5f / fade + 1e-6f) << "a step at " << i;
    }
    EXPECT_EQ(l[fade + 50], 0.0f);
    // Runs out the one-second clip of the restart pass, so the next pass starts with nothing left
    // sounding.
    e->mixer().advance(1.0);
  }
}

TEST_F(Source, EveryStartIsReportedOnceWithItsTime) {
  std::vector<std::pair<std::string, double>> starts;
  e->mixer().on_clip_start = [&](const eng::AudioSource& s, const eng::AudioClip& c, double at) {
    EXPECT_EQ(&s, src);
    starts.emplace_back(c.name, at);
  };
  src->play();
  advance(0.25);
  src->play_delayed(0.5);
  src->play_one_shot(make_clip("Tick", 10));
  src->stop();
  // Reports come when a start is asked for, not when it is heard. The delayed one, asked at 0.25
  // for 0.75, is therefore listed before the one-shot at 0.25, and the stop neither adds nor
  // removes an entry.
  const std::vector<std::pair<std::string, double>> expected{{"Half", 0.0}, {"Half", 0.75}, {"Tick", 0.25}};
  EXPECT_EQ(starts, expected);
}

// A loop left (stopped, or its scene ended) and resumed carries on where it was,
// fading in; a loop never left starts from its beginning.
TEST_F(Source, ResumePicksUpALoopWhereItWasLeftAndFadesIn) {
  auto ramp = std::make_shared<eng::AudioClip>();
  ramp->name = "Tune";
  // The value rises with the position, 0.5 * seconds, so one rendered sample tells where in the
  // loop the playback is.
  for (int i = 0; i < kAudioRate; ++i) ramp->samples.push_back(0.5f * static_cast<float>(i) / kAudioRate);
  const auto value_at = [](double seconds) { return 0.5f * static_cast<float>(std::fmod(seconds, 1.0)); };
  // Renders a single frame ahead of the clock without moving it, so several moments can be probed
  // in any order.
  const auto heard = [&](double from_now) {
    std::vector<float> out(2);
    src->mix(out.data(), 1, e->mixer().clock() + from_now);
    return out[0];
  };
  enum class Left { Stopped, SceneEnded };
  for (const Left how : {Left::Stopped, Left::SceneEnded}) {
    SCOPED_TRACE(how == Left::Stopped ? "stopped" : "scene ended");
    // A new engine brings a new mixer with no remembered position for the tune. The first resume
    // of each pass needs that in order to start from the beginning.
    e = test::engine_with_scene([this](eng::Scene& s) { src = &s.create("Speaker").add<eng::AudioSource>(); });
    src->clip = ramp;
    src->resume(0.1);
    EXPECT_TRUE(src->loop);
    EXPECT_NEAR(heard(0.25), value_at(0.25), 1e-4f) << "from its beginning, at full level";
    advance(1.3);
    if (how == Left::Stopped) src->stop();
    else e->load_now(0);  // the scene again: a new source
    EXPECT_NEAR(e->mixer().left_at("Tune"), 0.3, 1e-4);

    // Time spent away does not move the remembered position: it stays at 0.3. Half way into the
    // 0.1 s fade the loop is at 0.35, so the level is 0.5 * 0.175 = 0.0875.
    advance(2.0);
    src->clip = ramp;
    src->resume(0.1);
    EXPECT_TRUE(src->is_playing());
    EXPECT_EQ(heard(0.0), 0.0f);
    EXPECT_NEAR(heard(0.05), 0.5f * value_at(0.35), 1e-3f) << "half way into the fade";
    EXPECT_NEAR(heard(0.2), value_at(0.5), 1e-4f);
    EXPECT_NEAR(heard(0.9), value_at(1.2), 1e-4f) << "looping on";
  }
}

// The sink hears each frame's stretch once, in order, exactly as render mixes it.
TEST(Mixer, TheSinkHearsEverySampleOnceAsRenderMixesIt) {
  struct Tape : eng::MixSink {
    std::vector<float> samples;
    // The first write may begin at any frame number; -1 marks that none has come yet. From then on
    // each stretch must begin where the one before ended.
    long long next = -1;
    void write(const float* stereo, int frames, long long first) override {
      if (next >= 0) { EXPECT_EQ(first, next); }
      next = first + frames;
      samples.insert(samples.end(), stereo, stereo + 2 * frames);
    }
  };
  eng::AudioSource* src = nullptr;
  auto e = test::engine_with_scene([&](eng::Scene& s) { src = &s.create("Speaker").add<eng::AudioSource>(); });
  auto tape = std::make_unique<Tape>();
  // The mixer takes ownership of the tape in the next step. This pointer stays good as long as the
  // mixer keeps that sink.
  Tape* heard = tape.get();
  e->mixer().set_sink(std::move(tape));
  e->frame(0.0);  // the sink starts at the clock's now
  const double opened = e->mixer().clock();
  auto ramp = std::make_shared<eng::AudioClip>();
  for (int i = 0; i < kAudioRate; ++i) ramp->samples.push_back(0.5f * std::sin(i * 0.01f));
  src->clip = ramp;
  src->play();
  for (const double dt : {1.0 / 60, 1.0 / 30, 0.4, 1.0 / 144}) e->frame(dt);
  const int n = static_cast<int>(heard->samples.size() / 2);
  // The frame count follows the total time, not a sum of rounded frames. A duration such as 1/144
  // s need not be a whole number of samples, and rounding each frame separately could drift.
  EXPECT_EQ(n, std::lround((e->mixer().clock() - opened) * kAudioRate));
  std::vector<float> whole(2 * static_cast<std::size_t>(n));
  e->mixer().render(*e->scene(), whole.data(), n, opened);
  for (int i = 0; i < 2 * n; ++i) ASSERT_NEAR(heard->samples[i], whole[i], 1e-6f) << i / 2;
}

// Sources that together reach 1.5 of full scale, and silence after them.
TEST(Mixer, LimitsTheSumUnderFullScaleAndLeavesSilenceElsewhere) {
  auto e = test::engine_with_scene([](eng::Scene& s) {
    for (const char* name : {"One", "Two", "Muted"}) {
      auto& src = s.create(name).add<eng::AudioSource>();
      src.clip = make_clip("Loud", 4, 0.75f);
      src.play();
    }
    s.find("Muted")->hide();
  });
  // Twice as many frames as the clips have samples: the first four hold the limited sum, and the
  // last four must be exactly zero even right after the limiter has been at work.
  std::vector<float> out(2 * 8, 123.0f);  // render overwrites what was there
  e->mixer().render(*e->scene(), out.data(), 8, 0.0);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(out[2 * i], out[2 * i + 1]);
    if (i < 4) {
      EXPECT_GT(out[2 * i], 0.8f);
      EXPECT_LE(out[2 * i], eng::Limiter::kCeiling);
    } else {
      EXPECT_EQ(out[2 * i], 0.0f);
    }
  }
}

TEST(Mixer, QuietSoundsPassUntouched) {
  auto ramp = std::make_shared<eng::AudioClip>();
  for (int i = 0; i < 2000; ++i) ramp->samples.push_back(0.7f * std::sin(i * 0.05f));  // peaks at -3.1 dBFS
  eng::AudioSource* src = nullptr;
  auto e = test::engine_with_scene([&](eng::Scene& s) { src = &s.create("Speaker").add<eng::AudioSource>(); });
  src->clip = ramp;
  src->play();
  std::vector<float> out(2 * 2000);
  e->mixer().render(*e->scene(), out.data(), 2000, 0.0);
  // Compared exactly, so the gain must be 1 and not merely close to it. The source stays on its
  // default bus, because the music bus has a DC blocker that would alter the samples.
  for (int i = 0; i < 2000; ++i) ASSERT_EQ(out[2 * i], ramp->samples[i]) << i;
}

// The desktop asks for one frame's stretch at a time; cut anywhere, the mix is the same.
TEST(Mixer, AStretchMixesTheSameHoweverItIsCut) {
  auto boom = std::make_shared<eng::AudioClip>();
  for (int i = 0; i < kAudioRate / 2; ++i)
    boom->samples.push_back(1.6f * std::sin(i * 0.007f) * (1.0f - static_cast<float>(i) / (kAudioRate / 2)));
  eng::AudioSource* src = nullptr;
  auto e = test::engine_with_scene([&](eng::Scene& s) { src = &s.create("Speaker").add<eng::AudioSource>(); });
  src->clip = boom;
  src->play_delayed(0.05);
  const int n = kAudioRate * 6 / 10;
  std::vector<float> whole(2 * n), pieces(2 * n);
  e->mixer().render(*e->scene(), whole.data(), n, 0.0);
  for (int at = 0; at < n;) {
    // The lengths run 800, 802, 806 and so on, so cuts do not fall at regular places; min keeps
    // the last piece inside the buffer.
    const int frames = std::min(n - at, 800 + at % 7);  // uneven pieces
    e->mixer().render(*e->scene(), pieces.data() + 2 * at, frames, static_cast<double>(at) / kAudioRate);
    at += frames;
  }
  float peak = 0.0f;
  for (int i = 0; i < 2 * n; ++i) {
    ASSERT_NEAR(pieces[i], whole[i], 1e-6f) << i / 2;
    peak = std::max(peak, std::abs(whole[i]));
  }
  EXPECT_LE(peak, eng::Limiter::kCeiling);
  EXPECT_GT(peak, 0.8f);
}

TEST(Mixer, TheEffectsVolumeTurnsOnlyTheEffectsBus) {
  eng::AudioSource* music = nullptr;
  eng::AudioSource* crowd = nullptr;
  auto e = test::engine_with_scene([&](eng::Scene& s) {
    music = &s.create("Music").add<eng::AudioSource>();
    crowd = &s.create("Crowd").add<eng::AudioSource>();
  });
  music->clip = make_clip("Music", 10, 0.2f);
  music->bus = eng::Bus::Music;
  crowd->clip = make_clip("Crowd", 10, 0.1f);
  music->play();
  crowd->play();
  // Each call renders the same first four frames, since the clock has not moved. Only the volume
  // differs: 0.2 + 0.1, then 0.2 + 0.05, then 0.2 alone.
  const auto level = [&] {
    std::vector<float> out(2 * 4);
    e->mixer().render(*e->scene(), out.data(), 4, 0.0);
    return out[0];
  };
  // The music's onset passes its DC blocker nearly whole over these first samples.
  EXPECT_NEAR(level(), 0.3f, 1e-3f);
  e->mixer().set_volume(eng::Bus::Effects, 0.5f);
  EXPECT_NEAR(level(), 0.25f, 1e-3f);
  e->mixer().set_volume(eng::Bus::Effects, 0.0f);
  EXPECT_NEAR(level(), 0.2f, 1e-3f);
  // NaN comes last, so the next check reads its result. It needs a rule of its own because every
  // ordered comparison with NaN is false.
  for (const float bad : {-1.0f, 7.0f, std::nanf("")}) e->mixer().set_volume(eng::Bus::Effects, bad);
  EXPECT_FLOAT_EQ(e->mixer().volume(eng::Bus::Effects), 1.0f);  // NaN falls back to full
  e->mixer().set_volume(eng::Bus::Effects, -1.0f);
  EXPECT_FLOAT_EQ(e->mixer().volume(eng::Bus::Effects), 0.0f);
}

// While the voice speaks everything else is ducked, with ramps in and out; the voice
// itself keeps its level. A render that hears only some sources keeps the ducking.
TEST(Mixer, EverythingElseDucksUnderTheVoice) {
  eng::AudioSource* bed = nullptr;
  eng::AudioSource* voice = nullptr;
  auto e = test::engine_with_scene([&](eng::Scene& s) {
    bed = &s.create("Crowd").add<eng::AudioSource>();
    voice = &s.create("Announcer").add<eng::AudioSource>();
  });
  bed->clip = make_clip("Bed", kAudioRate * 3, 0.3f);
  bed->play();
  voice->bus = eng::Bus::Voice;
  voice->clip = make_clip("Line", kAudioRate / 2, 0.2f);
  // The line sounds from 1.0 to 1.5, while the render covers 0.5 to 2.5. One buffer thus holds the
  // level before, during and after the ducking.
  e->mixer().advance(1.0);
  voice->play();
  const int n = kAudioRate * 2;
  std::vector<float> all(2 * n), rest(2 * n);
  e->mixer().render(*e->scene(), all.data(), n, 0.5);
  // The filter leaves the voice out of the sum but not out of the decision to duck, so this buffer
  // shows the bed's gain alone.
  e->mixer().render(*e->scene(), rest.data(), n, 0.5,
                    [](const eng::AudioSource& s) { return s.bus != eng::Bus::Voice; });
  const auto at = [&](const std::vector<float>& out, double t) { return out[2 * std::lround((t - 0.5) * kAudioRate)]; };
  EXPECT_FLOAT_EQ(at(all, 0.9), 0.3f);
  EXPECT_NEAR(at(rest, 1.2), 0.3f * eng::Mixer::kDuck, 1e-6f);
  EXPECT_NEAR(at(all, 1.2), 0.3f * eng::Mixer::kDuck + 0.2f, 1e-6f);
  EXPECT_GT(at(rest, 1.5 + eng::Mixer::kDuckOut / 2), 0.3f * eng::Mixer::kDuck);  // coming back
  EXPECT_FLOAT_EQ(at(rest, 1.5 + eng::Mixer::kDuckOut + 0.01), 0.3f);
  float step = 0.0f;
  // Measured without the voice, whose own flat clip jumps by 0.2 at its start and would hide a
  // step in the ducking.
  for (int i = 1; i < n; ++i) step = std::max(step, std::abs(rest[2 * i] - rest[2 * i - 2]));
  EXPECT_LT(step, 0.001f) << "the duck ramps, it does not step";
}

// When a scene ends, what it was sounding fades out over kSceneFade from the frame's
// end, as the sink hears it and as a device hears it that renders the last frame's
// stretch after the load.
TEST(Mixer, AnEndedScenesSoundFadesOutInsteadOfStopping) {
  struct Tape : eng::MixSink {
    std::vector<float> left;
    void write(const float* stereo, int frames, long long) override {
      for (int i = 0; i < frames; ++i) left.push_back(stereo[2 * i]);
    }
  };
  eng::AudioSource* src = nullptr;
  auto e = test::engine_with_scene([&](eng::Scene& s) { src = &s.create("Music").add<eng::AudioSource>(); });
  e->register_scene(1, "Quiet", [](eng::Scene&) {});
  auto tape = std::make_unique<Tape>();
  // Taken before the pointer is moved; the tape itself stays where it is, so the reference remains
  // valid while the mixer holds the sink.
  const Tape& heard = *tape;
  e->mixer().set_sink(std::move(tape));
  src->clip = make_clip("Bed", kAudioRate, 0.3f);
  src->loop = true;
  src->play();
  test::run_frames(*e, 6);
  const double last_frame = e->mixer().clock();
  // Only a request: the old scene still plays through the next frame. After that load src points
  // to a source that is gone, so it is not used again.
  e->request_load(1);
  test::run_frames(*e, 1);  // the load comes at this frame's end
  const double loaded = e->mixer().clock();
  test::run_frames(*e, 30);

  const auto at = [&](double t) { return heard.left[static_cast<std::size_t>(std::lround(t * kAudioRate))]; };
  // The clock time of the tape's first sample, worked back from its length. Subtracting it turns a
  // clock time into a position on the tape.
  const double opened = e->mixer().clock() - static_cast<double>(heard.left.size()) / kAudioRate;
  EXPECT_NEAR(at(loaded - opened - 0.001), 0.3f, 1e-5f);
  EXPECT_NEAR(at(loaded - opened + eng::Mixer::kSceneFade / 2), 0.15f, 1e-3f);
  EXPECT_EQ(at(loaded - opened + eng::Mixer::kSceneFade + 0.001), 0.0f);
  float step = 0.0f;
  for (std::size_t i = 1; i < heard.left.size(); ++i) step = std::max(step, std::abs(heard.left[i] - heard.left[i - 1]));
  EXPECT_LT(step, 0.001f) << "a fade, not a cut";

  // The last frame's stretch, rendered from the new scene, is still the old one's.
  std::vector<float> out(2 * 10);
  // This moment lies before the load, so the mixer must still supply the old sound although the
  // scene passed in has no source of its own.
  e->mixer().render(*e->scene(), out.data(), 10, last_frame + 0.001);
  EXPECT_NEAR(out[0], 0.3f, 1e-5f);
}

// A pulse wave's offset on the music bus is taken out; the effects bus keeps its own.
TEST(Mixer, TheMusicBusBlocksDc) {
  auto pulse = std::make_shared<eng::AudioClip>();
  for (int i = 0; i < kAudioRate; ++i) pulse->samples.push_back(i % 480 < 120 ? 0.5f : -0.1f);  // mean 0.05
  for (const eng::Bus bus : {eng::Bus::Music, eng::Bus::Effects}) {
    eng::AudioSource* src = nullptr;
    auto e = test::engine_with_scene([&](eng::Scene& s) { src = &s.create("Music").add<eng::AudioSource>(); });
    src->clip = pulse;
    src->loop = true;
    src->bus = bus;
    src->play();
    // Half a second is a whole number of 480-sample periods, so the average is not skewed by a
    // part of one. The render starts at 0.5 because the onset of a sound still passes the blocker
    // with its offset.
    const int n = kAudioRate / 2;
    std::vector<float> out(2 * n);
    e->mixer().render(*e->scene(), out.data(), n, 0.5);
    double mean = 0.0;
    for (int i = 0; i < n; ++i) mean += out[2 * i] / n;
    EXPECT_NEAR(mean, bus == eng::Bus::Music ? 0.0 : 0.05, 2e-3) << (bus == eng::Bus::Music ? "music" : "effects");
  }
}

TEST(Limiter, TheKneeIsSoftAndNothingGetsThroughTheCeiling) {
  using eng::Limiter;
  EXPECT_EQ(Limiter::static_gain(0.0f), 1.0f);
  EXPECT_EQ(Limiter::static_gain(0.74f), 1.0f);  // under -2.5 dBFS
  float last_out = 0.0f;
  // Goes up by one percent a step from 0.5 to 20, through the knee and far past full scale. Each
  // output is compared with the one before, so the curve may flatten but not turn down.
  for (float level = 0.5f; level < 20.0f; level *= 1.01f) {
    const float out = level * Limiter::static_gain(level);
    ASSERT_LE(out, Limiter::kCeiling) << level;
    ASSERT_GE(out, last_out - 1e-6f) << "louder in, never quieter out: " << level;
    last_out = out;
  }
  // Inside the knee the curve bends gradually: at the ceiling it takes under 0.5 dB.
  const float at_ceiling = 20.0f * std::log10(Limiter::static_gain(Limiter::kCeiling));
  EXPECT_LT(at_ceiling, -0.1f);
  EXPECT_GT(at_ceiling, -0.5f);
}

// ---- WAV files ---------------------------------------------------------------

void put16(std::string& s, std::uint32_t v) {
  // Low byte first, as WAV files require on any machine: 48000 is 0xBB80 and is written as 80 BB.
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, std::uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

// Builds the file in memory with a sixteen-byte format chunk, a chunk to be skipped, and the data.
// The bits argument changes only the header fields; samples are always written as sixteen-bit
// values.
std::string wav(int channels, std::uint32_t rate, const std::vector<std::int16_t>& samples, int bits = 16) {
  std::string fmt, data;
  put16(fmt, 1);
  put16(fmt, static_cast<std::uint32_t>(channels));
  put32(fmt, rate);
  put32(fmt, rate * static_cast<std::uint32_t>(channels * bits / 8));
  put16(fmt, static_cast<std::uint32_t>(channels * bits / 8));
  put16(fmt, static_cast<std::uint32_t>(bits));
  for (std::int16_t v : samples) put16(data, static_cast<std::uint16_t>(v));
  std::string out = "RIFF";
  // Counts everything after this field: the WAVE tag, then each chunk with its eight-byte header.
  // Three mono samples give 4 + 24 + 12 + 8 + 6 = 54, in a file of 62 bytes.
  put32(out, static_cast<std::uint32_t>(4 + 8 + fmt.size() + 8 + 4 + 8 + data.size()));
  out += "WAVEfmt ";
  put32(out, static_cast<std::uint32_t>(fmt.size()));
  out += fmt + "LIST";  // a chunk we do not read, odd-sized so its pad byte is skipped
  put32(out, 3);
  // The explicit length keeps the trailing zero, which is the pad byte. The chunk's size says 3
  // but four bytes follow, so a reader that ignores padding would look for the data chunk one byte
  // early.
  out += std::string("abc\0", 4) + "data";
  put32(out, static_cast<std::uint32_t>(data.size()));
  return out + data;
}

class WavFiles : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = dir.file(name);
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before its path is returned. Binary mode keeps sample bytes that look like line ends
    // unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  test::TempDir dir;
};

TEST_F(WavFiles, ReadsMonoAndFoldsStereo) {
  // Samples are divided by 32768, so 16384 gives 0.5 and -32768 exactly -1. Stereo is averaged,
  // not summed: 0.5 and 0 fold to 0.25, which keeps the result within range.
  const eng::ClipRef mono = eng::load_wav(write("m.wav", wav(1, 48000, {0, 16384, -32768})), "Mono");
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->name, "Mono");
  EXPECT_EQ(mono->samples, (std::vector<float>{0.0f, 0.5f, -1.0f}));

  const eng::ClipRef stereo = eng::load_wav(write("s.wav", wav(2, 48000, {16384, 0, -16384, -16384})), "Stereo");
  ASSERT_TRUE(stereo);
  EXPECT_EQ(stereo->samples, (std::vector<float>{0.25f, -0.5f}));
}

TEST_F(WavFiles, OtherRatesAreResampledLinearly) {
  const eng::ClipRef c = eng::load_wav(write("r.wav", wav(1, 24000, {0, 16384, 0, -16384})), "Half rate");
  ASSERT_TRUE(c);
  // Doubling the rate puts output i at input position i / 2, so the odd ones are midpoints. The
  // last falls at 3.5, where no next sample exists, and repeats -0.5.
  EXPECT_EQ(c->samples, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.25f, 0.0f, -0.25f, -0.5f, -0.5f}));
}

TEST_F(WavFiles, BrokenFilesGiveNull) {
  // The cuts rely on this layout. The format chunk ends at byte 36, so 40 bytes stop half way
  // through the next chunk's header; dropping the last three leaves five of the eight sample
  // bytes.
  const std::string good = wav(1, 48000, {1, 2, 3, 4});
  const std::vector<std::pair<const char*, std::string>> cases{
      {"empty", ""},
      {"text", "hello, not a sound at all"},
      {"header only", good.substr(0, 12)},
      {"cut inside a chunk header", good.substr(0, 40)},
      {"cut inside the samples", good.substr(0, good.size() - 3)},
      {"eight-bit", wav(1, 48000, {1, 2}, 8)},
      {"three channels", wav(3, 48000, {1, 2, 3})},
      {"rate out of range", wav(1, 1000, {1, 2})},
      {"data before fmt", "RIFF\x10\0\0\0WAVEdata\x02\0\0\0\x01\x02"},
  };
  for (const auto& [label, bytes] : cases) EXPECT_FALSE(eng::load_wav(write("bad.wav", bytes), "Bad")) << label;
  EXPECT_FALSE(eng::load_wav(dir.file("missing.wav"), "Missing"));
  EXPECT_FALSE(eng::load_wav(dir.path().string(), "A folder"));
}

TEST_F(WavFiles, ResourcesLoadOnceAndLogAMissingNameOnce) {
  write("Kick.wav", wav(1, 48000, {100, 200}));
  eng::AudioResources res;
  res.set_folder(dir.path().string());
  eng::Log log;
  const eng::ClipRef kick = res.load("Kick", log);
  ASSERT_TRUE(kick);
  EXPECT_EQ(kick->name, "Kick");
  // Compares pointers, not contents: the second load must return the very same clip.
  EXPECT_EQ(res.load("Kick", log), kick);
  EXPECT_FALSE(res.load("Super Kick", log));
  EXPECT_FALSE(res.load("Super Kick", log));
  // The whole history is compared, so this also shows that the successful loads logged nothing.
  EXPECT_EQ(log.history(), std::vector<std::string>{"no audio resource Super Kick"});
}

TEST(AudioResources, EveryBuiltClipLoads) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(RINGBOTS_TEST_AUDIO_DIR)) {
    if (entry.path().extension() != ".wav") continue;
    ++count;
    const eng::ClipRef c = eng::load_wav(entry.path().string(), entry.path().stem().string());
    ASSERT_TRUE(c) << entry.path();
    EXPECT_GT(c->length(), 0.05) << entry.path();
  }
  // Without this an empty folder would pass, since the loop would have nothing to check.
  EXPECT_GT(count, 0);
}

TEST(AudioResources, ClipsAddedInCodeNeedNoFolder) {
  eng::AudioResources res;
  eng::Log log;
  // The clip is filed under its own name, and load then finds it with no folder set.
  res.add(make_clip("Bell", 10));
  EXPECT_TRUE(res.load("Bell", log));
  EXPECT_FALSE(res.load("Horn", log));
  EXPECT_TRUE(log.contains("no audio resource Horn"));
}

}  // namespace
