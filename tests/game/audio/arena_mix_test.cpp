// The whole fight's sound through the mixer, from the built clips: the loudest
// overlaps the fight can ask for never reach full scale, a lone blow keeps its level,
// and in a round won the crowd, its cheer and the announcer are heard where they
// belong, always under the blows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/limiter.h"
#include "engine/scene/scene.h"
#include "game/audio/Announcer.h"
#include "game/audio/arena_levels.h"
#include "game/fight/scriptManager.h"
#include "game/hits/lookatMe_B.h"
#include "tests/game/audio/sound_scene.h"

namespace {

using game::scriptManager;
using eng::kAudioRate;

double to_db(double v) { return v > 0.0 ? 20.0 * std::log10(v) : -200.0; }

// Interleaved stereo of a stretch of the mix; sample i is at `start` + i / rate.
struct Take {
  double start = 0.0;
  std::vector<float> stereo;

  std::size_t index(double t) const {
    const auto i = static_cast<long long>(std::llround((t - start) * kAudioRate));
    return static_cast<std::size_t>(std::clamp<long long>(i, 0, static_cast<long long>(stereo.size() / 2)));
  }
  double rms(double from, double to) const {
    const std::size_t a = index(from), b = index(to);
    double e = 0.0;
    for (std::size_t i = a; i < b; ++i) e += static_cast<double>(stereo[2 * i]) * stereo[2 * i];
    return b > a ? std::sqrt(e / static_cast<double>(b - a)) : 0.0;
  }
  float peak(double from, double to) const {
    float p = 0.0f;
    for (std::size_t i = 2 * index(from); i < 2 * index(to); ++i) p = std::max(p, std::abs(stereo[i]));
    return p;
  }
  Take minus(const Take& other) const {
    Take d = *this;
    for (std::size_t i = 0; i < d.stereo.size(); ++i) d.stereo[i] -= other.stereo[i];
    return d;
  }
};

Take render(eng::Engine& e, double start, double seconds) {
  Take t{start, std::vector<float>(2 * static_cast<std::size_t>(seconds * kAudioRate))};
  e.mixer().render(*e.scene(), t.stereo.data(), static_cast<int>(t.stereo.size() / 2), start);
  return t;
}

// What the sources add up to before the master bus does anything.
Take raw_sum(eng::Engine& e, double start, double seconds) {
  Take t{start, std::vector<float>(2 * static_cast<std::size_t>(seconds * kAudioRate))};
  for (eng::Component* c : e.scene()->components())
    if (auto* s = dynamic_cast<eng::AudioSource*>(c); s && s->live())
      s->mix(t.stereo.data(), static_cast<int>(t.stereo.size() / 2), start, e.mixer().volume(s->bus));
  return t;
}

std::size_t peak_index(const eng::AudioClip& clip) {
  const auto loudest = std::max_element(clip.samples.begin(), clip.samples.end(),
                                        [](float a, float b) { return std::abs(a) < std::abs(b); });
  return static_cast<std::size_t>(loudest - clip.samples.begin());
}

struct FightScene {
  explicit FightScene(int scene) : engine(test::game_engine()) {
    engine->load_now(scene);
    test::run_frames(*engine, 1);
  }
  eng::AudioSource& source(const char* object) { return *engine->scene()->find(object)->get<eng::AudioSource>(); }
  eng::ClipRef clip(const char* name) { return engine->audio_resources().load(name, engine->log()); }
  double now() const { return engine->mixer().clock(); }
  std::unique_ptr<eng::Engine> engine;
};

const char* const kBlowsOfA[] = {"Short Punch", "Super Punch", "Kick", "Super Kick",
                                 "Jab Punch", "Flip Kick", "LegSweep Kick"};
const char* const kBlowsOfB[] = {"Punch_B", "Super Kick", "LegSweep Kick"};

// Every blow of robot A over every blow of robot B, the last kick layered over both,
// with the music, the crowd's cheer and the announcer: all their peaks on one sample.
TEST(ArenaMix, TheLoudestOverlapsNeverReachFullScale) {
  for (const char* a : kBlowsOfA) {
    for (const char* b : kBlowsOfB) {
      SCOPED_TRACE(std::string(a) + " over " + b);
      FightScene f(12);
      struct Start {
        eng::AudioSource* source;
        eng::ClipRef clip;
        bool one_shot;
      };
      std::vector<Start> starts{{&f.source("PunchesSoundManager"), f.clip(a), false},
                                {&f.source("LastKickAudioSource"), f.clip(b), false},
                                {&f.source("LastKickAudioSource"), f.clip("Last Kick"), true},
                                {&f.source("CrowdReactions"), f.clip("Crowd Cheer"), true},
                                {&f.source("Announcer"), f.clip("Voice KO"), false}};
      // Start each so its peak lands on `together`; the clock only moves forwards.
      const double together = f.now() + 2.0;
      const auto start_of = [&](const Start& s) { return together - static_cast<double>(peak_index(*s.clip)) / kAudioRate; };
      std::sort(starts.begin(), starts.end(), [&](const Start& x, const Start& y) { return start_of(x) < start_of(y); });
      for (const Start& s : starts) {
        f.engine->mixer().advance(start_of(s) - f.now());
        if (s.one_shot) {
          s.source->play_one_shot(s.clip, s.source == &f.source("CrowdReactions") ? game::arena::kCheer : 1.0f);
        } else {
          s.source->clip = s.clip;
          s.source->play();
        }
      }
      const double from = together - 1.5;
      const Take sum = raw_sum(*f.engine, from, 3.0);
      const Take mix = render(*f.engine, from, 3.0);
      EXPECT_GT(sum.peak(from, from + 3.0), 1.5f) << "the overlap really is loud";
      EXPECT_LE(mix.peak(from, from + 3.0), eng::Limiter::kCeiling);
    }
  }
}

// A blow alone and a blow over the round's music and murmur, in windows of 10 ms: the
// limiter does not pump, every window stays within 1 dB of what the sources give it.
TEST(ArenaMix, ABlowKeepsItsOwnLevel) {
  for (const bool alone : {true, false}) {
    for (const char* name : {"Short Punch", "Super Punch", "Kick", "Super Kick", "Last Kick", "Jab Punch",
                             "Flip Kick", "LegSweep Kick", "Punch_B"}) {
      SCOPED_TRACE(std::string(name) + (alone ? " alone" : " over the music"));
      FightScene f(4);
      test::run_seconds(*f.engine, 2.5);  // the round called: nothing ducks the blow
      if (alone)
        for (const char* other : {"SoundManager", "Crowd", "Announcer"}) f.source(other).stop();
      eng::AudioSource& blows = f.source("PunchesSoundManager");
      blows.clip = f.clip(name);
      blows.play();
      const double from = f.now();
      const double length = blows.clip->length();
      const Take sum = raw_sum(*f.engine, from, length);
      const Take mix = render(*f.engine, from, length);
      // Where the music carries the window its DC blocker, not the limiter, sets the
      // difference: only the windows the blow carries are judged.
      Take blow{from, std::vector<float>(sum.stereo.size())};
      blows.mix(blow.stereo.data(), static_cast<int>(blow.stereo.size() / 2), from);
      double worst = 0.0;
      for (double t = from; t + 0.01 <= from + length; t += 0.01) {
        if (sum.rms(t, t + 0.01) < 0.01) continue;  // under -40 dBFS: nothing to pump
        if (blow.rms(t, t + 0.01) < 0.7 * sum.rms(t, t + 0.01)) continue;
        worst = std::max(worst, std::abs(to_db(mix.rms(t, t + 0.01)) - to_db(sum.rms(t, t + 0.01))));
      }
      // Over the music the master's ceiling (under -1 dBTP) takes a heavy blow's top
      // down a little; alone nothing touches it.
      EXPECT_LT(worst, alone ? 1.0 : 2.0);
      if (alone) { EXPECT_LT(std::abs(to_db(mix.rms(from, from + length)) - to_db(sum.rms(from, from + length))), 1.0); }
    }
  }
}

// Round 1 won: a kick at 3 s that costs robot B 20, the last kick at 5 s and the win at
// 5.6 s. After every frame the stretch it leads into is mixed, as the desktop does: the
// whole mix, the mix without the crowd and the mix without the announcer, so each can
// be told by what it adds.
TEST(ArenaMix, ARoundWonSoundsAsItShould) {
  FightScene f(3);
  const double opened = f.now();
  Take all{opened, {}}, no_crowd{opened, {}}, no_voice{opened, {}};
  const auto mix_without = [&](const char* object, Take& into, double at, double seconds) {
    eng::GameObject* o = object ? f.engine->scene()->find(object) : nullptr;
    if (o) o->hide();
    const Take t = render(*f.engine, at, seconds);
    into.stereo.insert(into.stereo.end(), t.stereo.begin(), t.stereo.end());
    if (o) o->show();
  };
  for (int frame = 0; frame < 9 * 60; ++frame) {
    const double t = f.now() - opened;
    scriptManager::PlayKickSound = t >= 3.0 && t < 3.05;
    scriptManager::PlayLastKickSound = t >= 5.0 && t < 5.02;
    if (frame == 3 * 60 + 6) game::lookatMe_B::health_B = game::lookatMe_B::health_B - 20.0f;
    if (frame == 5 * 60 + 36) game::lookatMe_B::health_B = 0.0f;
    const double before = f.now();
    test::run_frames(*f.engine, 1);
    const double seconds = f.now() - before;
    mix_without(nullptr, all, before, seconds);
    mix_without("Crowd", no_crowd, before, seconds);
    mix_without("Announcer", no_voice, before, seconds);
  }
  ASSERT_TRUE(scriptManager::isWin);
  const Take crowd = all.minus(no_crowd);
  const Take voice = all.minus(no_voice);
  const double o = opened;
  const double murmur = to_db(crowd.rms(o + 0.2, o + 2.9));
  const double round_call = game::Announcer::kRoundCallAt;

  // The murmur: steady, well under the music.
  EXPECT_GT(murmur, -50.0);
  EXPECT_LT(murmur, to_db(no_crowd.rms(o + 0.2, o + 2.9)) - 6.0);
  // Steady once the calls are over (they duck it).
  const double steady = to_db(crowd.rms(o + 2.0, o + 2.9));
  EXPECT_LT(std::abs(to_db(crowd.rms(o + 2.0, o + 2.45)) - to_db(crowd.rms(o + 2.45, o + 2.9))), 3.0);
  // The swell at the big blow, the cheer at the win once the announcer is done.
  EXPECT_GT(to_db(crowd.rms(o + 3.2, o + 3.8)), steady + 6.0);
  EXPECT_LT(to_db(crowd.rms(o + 4.4, o + 4.9)), steady + 3.0);
  EXPECT_GT(to_db(crowd.rms(o + 5.6 + game::Announcer::kEndCallsSeconds, o + 8.8)), steady + 8.0);
  // "Round one", a breath, "Fight!", then nothing until the knock-out: a breath for
  // its impact, "K.O.!" and "You win!".
  EXPECT_LT(voice.peak(o, o + round_call - 0.02), 1e-4f);
  EXPECT_GT(to_db(voice.rms(o + round_call, o + round_call + 0.5)), -40.0);
  const double fight = round_call + f.clip("Voice Round 1")->length() + game::Announcer::kGap;
  EXPECT_LT(fight + f.clip("Voice Fight")->length(), 1.7) << "called before the first exchange";
  EXPECT_GT(to_db(voice.rms(o + fight + 0.05, o + fight + 0.4)), -40.0);
  // (What the voice adds includes the bed it ducks, until the duck has let go.)
  EXPECT_LT(voice.peak(o + fight + f.clip("Voice Fight")->length() + eng::Mixer::kDuckOut + 0.05, o + 5.85), 1e-4f);
  const double knockout = 5.6 + game::Announcer::kKnockoutCallAfter;
  EXPECT_GT(to_db(voice.rms(o + knockout + 0.05, o + knockout + 0.4)), -40.0);
  const double verdict = knockout + f.clip("Voice KO")->length() + game::Announcer::kGap;
  EXPECT_GT(to_db(voice.rms(o + verdict + 0.05, o + verdict + 0.4)), -40.0);
  // The blows stay the loudest: crowd and voice peak well under the impacts of the
  // kick (its contact at 3.1 s) and of the last kick (the knock-out at 5.6 s).
  const float blows = std::min(all.peak(o + 3.1, o + 3.5), all.peak(o + 5.6, o + 5.65));
  float voice_peak = 0.0f;
  for (const char* line : {"Voice Round 1", "Voice Fight", "Voice KO", "Voice You Win"})
    for (float s : f.clip(line)->samples) voice_peak = std::max(voice_peak, std::abs(s) * game::arena::kAnnouncer);
  EXPECT_LT(std::max(crowd.peak(o, o + 9.0), voice_peak), 0.65f * blows);
  EXPECT_LE(all.peak(o, o + 9.0), eng::Limiter::kCeiling);

  // RINGBOTS_MIX_REPORT=1 prints what the fight sounds like, stretch by stretch.
  if (std::getenv("RINGBOTS_MIX_REPORT")) {
    struct Stretch {
      const char* what;
      double from, to;
    };
    for (const Stretch& s : {Stretch{"music + murmur, Round one", 0.0, 1.6}, Stretch{"Fight!", 1.6, 2.3},
                             Stretch{"music + murmur", 2.3, 3.0}, Stretch{"kick + swell", 3.0, 4.0},
                             Stretch{"music + murmur", 4.0, 5.0}, Stretch{"last kick", 5.0, 5.6},
                             Stretch{"K.O.! + cheer + win music", 5.6, 6.3}, Stretch{"You win! + cheer", 6.3, 7.2},
                             Stretch{"win music + murmur", 7.2, 9.0}})
      std::printf("%-28s mix rms %6.1f peak %6.1f | crowd rms %6.1f peak %6.1f | voice rms %6.1f peak %6.1f dBFS\n",
                  s.what, to_db(all.rms(o + s.from, o + s.to)), to_db(all.peak(o + s.from, o + s.to)),
                  to_db(crowd.rms(o + s.from, o + s.to)), to_db(crowd.peak(o + s.from, o + s.to)),
                  to_db(voice.rms(o + s.from, o + s.to)), to_db(voice.peak(o + s.from, o + s.to)));
  }
}

}  // namespace
