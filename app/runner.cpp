#include "app/runner.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/autoplay.h"
#include "app/console.h"
#include "app/desktop_modes.h"
#include "app/monkey.h"
#include "app/recording.h"
#include "engine/engine.h"
#include "game/game.h"

namespace app {

std::unique_ptr<eng::Engine> make_engine(const Options& options, bool temporary_store) {
  eng::EngineConfig config;
  config.seed = options.seed;
  config.echo_log = !options.quiet;
  config.audio_folder = RINGBOTS_AUDIO_DIR;
  // A temporary store keeps a bot's runs away from the player's saves.
  if (!(temporary_store && !options.prefs)) {
    const std::string path = options.prefs ? *options.prefs : eng::default_store_path();
    config.open_prefs = [path](eng::Log& log) { return eng::open_sqlite_store(path, log); };
  }
  auto engine = std::make_unique<eng::Engine>(std::move(config));
  game::install(*engine);
  return engine;
}

int run(const Options& options) {
  const bool headless = options.headless || !display_available();
  if (options.replay) {
    if (options.record || options.console || options.autoplay || options.monkey) {
      std::fprintf(stderr, "error: --replay plays a recording on its own\n");
      return 2;
    }
    return run_replay(options);
  }
  if (options.record && (options.monkey || options.screenshot || options.frame_stats)) {
    std::fprintf(stderr, "error: --record goes with the window, --console or --autoplay\n");
    return 2;
  }
  if (options.console) {
    if (!options.headless) {
      std::fprintf(stderr, "error: --console needs --headless\n");
      return 2;
    }
    auto engine = make_engine(options);
    auto recorder = start_recording(*engine, options, "console");
    Console console(*engine);
    const int status = console.run_stream(std::cin, std::cout);
    if (options.record && !finish_recording(*engine, recorder, *options.record)) return 1;
    return status;
  }
  if (options.monkey) {
    if (!options.headless) {
      std::fprintf(stderr, "error: --monkey needs --headless\n");
      return 2;
    }
    auto engine = make_engine(options, true);
    const MonkeyResult r = run_monkey(*engine, *options.monkey, options.seed);
    if (!r.broken.empty()) {
      std::printf("monkey: invariant broken %s\n", r.broken.c_str());
      return 1;
    }
    std::printf("monkey: %lld actions over %d scene visits, every invariant held\n", r.actions, r.scenes_visited);
    return 0;
  }
  if (options.screenshot) return run_screenshot(options);
  if (options.frame_stats) return run_frame_stats(options);
  if (options.autoplay || headless) return run_autoplay(options);
  return run_windowed(options);
}

}  // namespace app
