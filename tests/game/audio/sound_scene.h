#pragma once
// Helpers of the fight audio suites: the blows' scene with its two sources, clips made
// in code or the built WAVs, and the mix of a stretch of the audio clock, rendered
// headless.

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/game_object.h"
#include "game/audio/PunchesSoundManager.h"
#include "tests/support/fixture.h"

namespace test {

/// A constant level of `seconds`: easy to tell apart in a mix by its level.
inline eng::ClipRef flat_clip(std::string name, double seconds, float level = 0.5f) {
  auto c = std::make_shared<eng::AudioClip>();
  c->name = std::move(name);
  c->samples.assign(static_cast<std::size_t>(std::lround(seconds * eng::kAudioRate)), level);
  return c;
}

/// Loudest sample of the scene's mix over [start, start + seconds) of the audio clock.
inline float mix_peak(eng::Engine& e, double start, double seconds) {
  const int frames = static_cast<int>(std::lround(seconds * eng::kAudioRate));
  std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
  e.mixer().render(*e.scene(), stereo.data(), frames, start);
  float peak = 0.0f;
  for (float s : stereo) peak = std::max(peak, std::abs(s));
  return peak;
}

/// The resources the blows use, with lengths of the tests' own (seconds).
inline const std::map<std::string, double> kBlowClips{
    {"Short Punch", 0.2}, {"Super Punch", 0.3},   {"Kick", 0.11},   {"Super Kick", 0.3}, {"Last Kick", 0.3},
    {"Jab Punch", 0.2},   {"Flip Kick", 0.3}, {"LegSweep Kick", 0.3}, {"Punch_B", 0.51},
    {"Swing Punch", 0.1}, {"Swing Kick", 0.1}, {"Swing Power", 0.1}, {"Swing Sweep", 0.1}, {"Swing Last Kick", 0.1},
};

/// Every clip a scene's sources start, with its source's object and its start time.
struct ClipStart {
  std::string object;
  std::string clip;
  double at;
};
inline std::vector<ClipStart>& listen_to_starts(eng::Engine& e, std::vector<ClipStart>& starts) {
  e.mixer().on_clip_start = [&starts](const eng::AudioSource& s, const eng::AudioClip& c, double at) {
    starts.push_back({s.object().name(), c.name, at});
  };
  return starts;
}

/// "LastKickAudioSource" and an object with its own source and PunchesSoundManager.
struct BlowsScene {
  std::unique_ptr<eng::Engine> engine;
  eng::AudioSource* sen = nullptr;   // on "LastKickAudioSource"
  eng::AudioSource* mine = nullptr;  // PunchesSoundManager's own
  std::map<std::string, eng::ClipRef> clips;  // by resource name; a missing one reads as null

  BlowsScene() {
    engine = engine_with_scene([this](eng::Scene& s) {
      sen = &s.create("LastKickAudioSource").add<eng::AudioSource>();
      eng::GameObject& o = s.create("PunchesSoundManager");
      mine = &o.add<eng::AudioSource>();
      o.add<game::PunchesSoundManager>();
    });
  }
  BlowsScene(const BlowsScene&) = delete;  // the scene's builder holds `this`
  BlowsScene& operator=(const BlowsScene&) = delete;
  /// Adds a clip under a resource name; call before the first frame (start-up loads).
  eng::ClipRef add(const std::string& name, double seconds, float level = 0.5f) {
    eng::ClipRef c = flat_clip(name, seconds, level);
    engine->audio_resources().add(c);
    return c;
  }
  /// Adds the blows' clips made in code, all but `missing`, then runs the start-up frame.
  void open(const std::vector<std::string>& missing = {}) {
    for (const auto& [name, seconds] : kBlowClips)
      if (std::find(missing.begin(), missing.end(), name) == missing.end()) clips[name] = add(name, seconds);
    frames(1);
  }
  void use_built_audio() { engine->audio_resources().set_folder(RINGBOTS_TEST_AUDIO_DIR); }
  void frames(int n) { run_frames(*engine, n); }
  double now() const { return engine->mixer().clock(); }
  float peak(double start, double seconds) { return mix_peak(*engine, start, seconds); }
};

}  // namespace test
