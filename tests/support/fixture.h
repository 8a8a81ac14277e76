#pragma once
// Small helpers shared by the suites: an engine on an in-memory store with a scene of
// the test's own making, and frame stepping at a fixed rate.

#include <functional>
#include <memory>

#include "engine/engine.h"
#include "game/game.h"

namespace test {

constexpr double kFrame = 1.0 / 60.0;

/// An engine whose scene 0 is built by `build` (and is loaded at once).
inline std::unique_ptr<eng::Engine> engine_with_scene(std::function<void(eng::Scene&)> build, std::uint64_t seed = 1) {
  eng::EngineConfig config;
  config.seed = seed;
  auto e = std::make_unique<eng::Engine>(std::move(config));
  e->register_scene(0, "Test", std::move(build));
  e->load_now(0);
  return e;
}

/// The game's own build order on an in-memory store.
inline std::unique_ptr<eng::Engine> game_engine(std::uint64_t seed = 1) {
  eng::EngineConfig config;
  config.seed = seed;
  config.audio_folder = RINGBOTS_TEST_AUDIO_DIR;
  auto e = std::make_unique<eng::Engine>(std::move(config));
  game::install(*e);
  return e;
}

inline void run_frames(eng::Engine& e, int n, double dt = kFrame) {
  for (int i = 0; i < n; ++i) e.frame(dt);
}

/// Runs frames until `seconds` of real time have passed.
inline void run_seconds(eng::Engine& e, double seconds, double dt = kFrame) {
  const int n = static_cast<int>(seconds / dt + 0.5);
  run_frames(e, n, dt);
}

}  // namespace test
