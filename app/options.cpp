/*
 * Turns the command line into an Options value with CLI11. Each option is bound to a field of one
 * local Options and carries its own range check, and a set of rules says which options need or
 * shut out others; the parse then fills the fields. What one option's check cannot judge, such as
 * the round count of a versus set, is tested after the parse. The caller gets the filled Options,
 * or nothing and an exit status: 0 after help or version, 2 after an error.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace app {

namespace {

// A whole number from `lo` to `hi`; the message says which is wrong, the form or the
// size ("--scene: abc is not a number (0 to 12)").
template <class T>
CLI::Validator whole_number(T lo, T hi) {
  // Built once for two uses: the error messages and the description CLI11 shows in the help.
  const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
  // CLI11 reads a returned text as the error and an empty one as a pass. The bounds are captured
  // by value because the validator outlives this call.
  return CLI::Validator(
      [lo, hi, range](std::string& text) -> std::string {
        // Index of the first digit. A sign is part of a well-formed number, so "-5" is reported as
        // out of range and not as no number.
        const std::size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
        // The size test catches an empty text (0 == 0) and a lone sign (1 == 1), which the search
        // for a non-digit would let through.
        if (text.size() == sign || text.find_first_not_of("0123456789", sign) != std::string::npos)
          return text + " is not a number (" + range + ")";
        // Past the ends of T, from_chars fails; for an unsigned T so does a minus sign.
        T value{};
        // from_chars takes no leading plus, so it is stepped over; a minus is left for it to read.
        const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
        const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
        // On overflow `value` keeps its 0, which may lie within the range, so `ec` has to be
        // tested as well. With 3 to 12, "13" parses but fails on `hi`.
        if (ec != std::errc{} || end != text.data() + text.size() || value < lo || value > hi)
          return text + " is out of range (" + range + ")";
        return {};
      },
      range);
}

}  // namespace

// The options hold references to `o`'s fields, so `o` has to live until the parse is done.
// `exit_code` is written only when nothing is returned.
std::optional<Options> parse_options(int argc, char** argv, int& exit_code) {
  Options o;
  CLI::App cli{"RingBots: a robot boxing game", "ringbots"};
  cli.set_version_flag("--version", std::string("ringbots ") + kBuildVersion);
  cli.footer(
      "Scenes: 0 main menu, 1 selection, 2 first-run entrance, 3 to 12 rounds 1 to 10\n"
      "(3 to 5 Optimus, 6 to 9 SW, 10 to 12 Mirage), 13 champion, 14 versus. Without a display the game plays\n"
      "the campaign headless, as --headless --autoplay.");
  auto* headless = cli.add_flag("--headless", o.headless, "Run without a window");
  auto* console = cli.add_flag("--console", o.console, "Read console commands from standard input (help lists them)");
  auto* autoplay = cli.add_flag("--autoplay", o.autoplay, "Let the bot play the campaign, a line per round and a summary");
  // Round scenes only: scene 3 is round 1 and scene 12 is round 10.
  cli.add_option("--from", o.from_scene, "Autoplay: the scene of the first round (versus: of the arena)")
      ->check(whole_number(3, 12));
  cli.add_option("--rounds", o.rounds, "Autoplay: rounds to fight (versus: best of 1, 3 or 5)")
      ->check(whole_number(1, 1000000));
  // Since --autoplay in turn needs --headless, a versus set takes all three flags.
  cli.add_flag("--versus", o.versus, "Autoplay: a versus set, the bot playing robot A and robot B")->needs(autoplay);
  auto* screenshot = cli.add_option("--screenshot", o.screenshot, "Render and write a PNG to this file");
  cli.add_option("--coverage", o.coverage, "With --screenshot: print how much of each named object is seen")
      ->delimiter(',')
      ->needs(screenshot);
  cli.add_option("--coverage-every", o.coverage_every, "With --coverage: measure every N frames too (lines start \"frame F\")")
      ->check(whole_number(1, 100000))
      ->needs(screenshot);
  // The list is split at the commas first, and the range check then runs on each number: "10,200"
  // gives two frames.
  cli.add_option("--coverage-at", o.coverage_at, "With --coverage: measure at these frames of the run, the script's counted (lines start \"at F\")")
      ->delimiter(',')
      ->check(whole_number(1, 10000000))
      ->needs(screenshot);
  cli.add_option("--width", o.width, "With --screenshot: the picture's width in pixels")
      ->check(whole_number(64, 4096))
      ->needs(screenshot);
  cli.add_option("--height", o.height, "With --screenshot: the picture's height in pixels")
      ->check(whole_number(64, 4096))
      ->needs(screenshot);
  cli.add_option("--frames", o.frames, "Frames to render: before the screenshot, or before the windowed game ends")->check(whole_number(1, 100000));
  cli.add_option("--scene", o.scene, "Scene to open")->check(whole_number(0, 14));
  cli.add_option("--script", o.script, "Console commands to run first; their answers are printed");
  auto* frame_stats = cli.add_option("--frame-stats", o.frame_stats, "Render N frames and print frame times")
                          ->check(whole_number(1, 1000000));
  auto* monkey = cli.add_option("--monkey", o.monkey, "Run N random actions over every scene")
                     ->check(whole_number(1, 100000000));
  cli.add_option("--prefs", o.prefs, "Save file (default: the user's data folder)")
      ->check([](const std::string& path) { return path.empty() ? std::string("the path is empty") : std::string(); });
  auto* record = cli.add_option("--record", o.record,
                                "Write the run's recording (inputs, frames, seed) to this file: windowed, --console or --autoplay");
  auto* replay = cli.add_option("--replay", o.replay, "Play a recording back (headless: its round lines and final hash)");
  cli.add_option("--audio-out", o.audio_out, "Write the run's master mix to this WAV file (48 kHz, 16-bit stereo)")
      ->check([](const std::string& path) { return path.empty() ? std::string("the path is empty") : std::string(); });
  // The type is spelled out because the plain 0 is an int and the upper bound is not, so T could
  // not be deduced.
  cli.add_option("--seed", o.seed, "Seed of the random source")
      ->check(whole_number<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max()));
  auto* quiet = cli.add_flag("--quiet", o.quiet, "Do not echo debug log lines (the windowed game writes them to a file)");
  cli.add_flag("--verbose", o.verbose, "Echo debug log lines in the headless campaign a run without a display plays, and in --frame-stats")
      ->excludes(quiet);
  // One mode a run: a second one would be dropped without a word.
  const std::vector<CLI::Option*> modes{console, autoplay, monkey, screenshot, frame_stats, replay};
  // The test for a != b is required: CLI11 throws when an option is told to exclude itself.
  for (CLI::Option* a : modes)
    for (CLI::Option* b : modes)
      if (a != b) a->excludes(b);
  // --screenshot, --frame-stats and --replay are left out, so they parse without --headless.
  for (CLI::Option* needs_headless : {console, autoplay, monkey}) needs_headless->needs(headless);
  // A recording is of a run played here: not of a replay, and not of the test modes.
  for (CLI::Option* other : {replay, monkey, screenshot, frame_stats}) record->excludes(other);
  try {
    // Order on the command line does not matter: needs and excludes are judged once all the
    // arguments are read.
    cli.parse(argc, argv);
  } catch (const CLI::Success& e) {
    // Help and version arrive as a Success, which derives from ParseError, so this handler has to
    // come first or they would be reported as errors. exit() prints their text and gives 0.
    exit_code = cli.exit(e);
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    // Keeps the promise of a single "error:" line even when CLI11's message spans several.
    for (char& c : what)
      if (c == '\n') c = ' ';
    std::fprintf(stderr, "error: %s\n", what.c_str());
    // One status for every bad option, in place of CLI11's own code for each kind of error.
    exit_code = 2;
    return std::nullopt;
  }
  // --rounds 4 passes its own check of 1 to 1000000 and is refused only together with --versus.
  // Without --rounds there is nothing to test.
  if (o.versus && o.rounds && *o.rounds != 1 && *o.rounds != 3 && *o.rounds != 5) {
    std::fprintf(stderr, "error: --rounds: a versus set is best of 1, 3 or 5, not %d\n", *o.rounds);
    exit_code = 2;
    return std::nullopt;
  }
  return o;
}

}  // namespace app
