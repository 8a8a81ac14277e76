#pragma once
// The engine settings the benchmarks and the soak run play the game with: the built
// sounds, so every fight pays for reading its clips as the game does.

#include "engine/engine.h"

namespace bench {

inline eng::EngineConfig game_engine_config() {
  eng::EngineConfig config;
  config.audio_folder = RINGBOTS_AUDIO_DIR;
  return config;
}

}  // namespace bench
