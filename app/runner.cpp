#include "app/runner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/autoplay.h"
#include "app/console.h"
#include "app/desktop_modes.h"
#include "app/monkey.h"
#include "app/recording.h"
#include "engine/engine.h"
#include "engine/services/folders.h"
#include "game/game.h"

namespace app {

std::optional<std::string> save_path(const Options& options, bool temporary_store) {
  // A temporary store keeps a bot's runs away from the player's saves.
  if (temporary_store && !options.prefs) return std::nullopt;
  return options.prefs ? *options.prefs : eng::default_store_path();
}

std::unique_ptr<eng::Engine> make_engine(const Options& options, bool temporary_store) {
  eng::EngineConfig config;
  config.seed = options.seed;
  config.echo_log = !options.quiet;
  // An installed game reads its clips from its prefix; a built one from the build.
  const std::string installed_audio = eng::installed_data_folder("audio");
  config.audio_folder = installed_audio.empty() ? RINGBOTS_AUDIO_DIR : installed_audio;
  if (const auto path = save_path(options, temporary_store)) {
    std::string note;  // which home the save is under, when HOME did not say
    if (!options.prefs) eng::default_store_path(&note);
    config.open_prefs = [path = *path, note](eng::Log& log) -> std::unique_ptr<eng::PrefStore> {
      if (path.empty()) {
        log.warn("prefs: " + note + "; playing without saving", "Not saving: there is no home folder to save in");
        return eng::make_memory_store();
      }
      if (!note.empty()) log.write("prefs: " + note);
      return eng::open_sqlite_store(path, log);
    };
  }
  auto engine = std::make_unique<eng::Engine>(std::move(config));
  game::install(*engine);
  return engine;
}

int finish_saves(eng::Engine& engine, int status) { return engine.prefs().finish() ? status : std::max(status, 1); }

int run(const Options& options) {
  const bool headless = options.headless || !display_available();
  // The option rules (--console, --autoplay and --monkey need --headless; one mode a
  // run; --record only of a run played here) are checked when the command line is read.
  // A replay never opens a save: its store holds the recorded values only.
  if (options.replay) return run_replay(options);
  const bool windowed = !options.console && !options.monkey && !options.screenshot && !options.frame_stats &&
                        !options.autoplay && !headless;
  // From the command line a path that is no save of ours is a bad option: nothing
  // runs. The windowed game plays on without saving and says why on screen.
  if (!windowed) {
    const auto path = save_path(options, !options.console);  // only the console opens the player's save by default
    // Without a home the run plays on without saving and says so (make_engine).
    const bool no_home = path && path->empty() && !options.prefs;
    if (const std::string why = path && !no_home ? eng::why_not_a_save(*path) : ""; !why.empty()) {
      std::fprintf(stderr, "error: %s cannot be used as a save: %s; it is left as it is\n", path->c_str(), why.c_str());
      return 2;
    }
  }
  if (options.console) {
    auto engine = make_engine(options);
    auto recorder = start_recording(*engine, options, "console");
    Console console(*engine);
    const int status = console.run_stream(std::cin, std::cout);
    const bool recorded = !options.record || finish_recording(*engine, recorder, *options.record);
    return finish_saves(*engine, recorded ? status : std::max(status, 1));
  }
  if (options.monkey) {
    auto engine = make_engine(options, true);
    const MonkeyResult r = run_monkey(*engine, *options.monkey, options.seed);
    if (!r.broken.empty()) {
      std::printf("monkey: invariant broken %s\n", r.broken.c_str());
      return 1;
    }
    std::printf("monkey: %lld actions over %d scene visits, every invariant held\n", r.actions, r.scenes_visited);
    return finish_saves(*engine, 0);
  }
  if (options.screenshot) return run_screenshot(options);
  if (options.frame_stats) return run_frame_stats(options);
  if (options.autoplay || headless) {
    if (!options.headless)
      std::printf("No display here: the autoplay bot plays the campaign headless (ringbots --help for the options)\n");
    return run_autoplay(options);
  }
  return run_windowed(options);
}

}  // namespace app
