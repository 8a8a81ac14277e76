#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace app {

std::optional<Options> parse_options(int argc, char** argv, int& exit_code) {
  Options o;
  CLI::App cli{"RingBots: a robot boxing game", "ringbots"};
  cli.set_version_flag("--version", std::string("ringbots ") + kBuildVersion);
  cli.add_flag("--headless", o.headless, "Run without a window");
  cli.add_flag("--console", o.console, "Read console commands from standard input (with --headless)");
  cli.add_flag("--autoplay", o.autoplay, "Let the bot play robot A (with --headless)");
  cli.add_option("--from", o.from_scene, "Autoplay: first scene (3 to 12)")->check(CLI::Range(3, 12));
  cli.add_option("--rounds", o.rounds, "Autoplay: rounds to fight")->check(CLI::Range(1, 1000000));
  cli.add_option("--screenshot", o.screenshot, "Render and write a PNG to this file");
  cli.add_option("--frames", o.frames, "Frames to render before the screenshot")->check(CLI::Range(1, 100000));
  cli.add_option("--scene", o.scene, "Scene to open (0 to 13)")->check(CLI::Range(0, 13));
  cli.add_option("--script", o.script, "Console commands to run before the screenshot");
  cli.add_option("--frame-stats", o.frame_stats, "Render N frames and print frame times")->check(CLI::Range(1, 1000000));
  cli.add_option("--monkey", o.monkey, "Run N random actions over every scene (with --headless)")
      ->check(CLI::Range(1, 100000000));
  cli.add_option("--prefs", o.prefs, "Save file (default: the user's data folder)");
  cli.add_option("--record", o.record, "Write the run's recording (inputs, frames, seed) to this file");
  cli.add_option("--replay", o.replay, "Play a recording back (headless: its round lines and final hash)");
  cli.add_option("--seed", o.seed, "Seed of the random source");
  cli.add_flag("--quiet", o.quiet, "Do not echo debug log lines");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success& e) {
    exit_code = cli.exit(e);
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    for (char& c : what)
      if (c == '\n') c = ' ';
    std::fprintf(stderr, "error: %s\n", what.c_str());
    exit_code = 2;
    return std::nullopt;
  }
  return o;
}

}  // namespace app
