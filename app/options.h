#pragma once
// The command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The build's version, as --version prints it and recordings carry it.
inline constexpr const char* kBuildVersion = "0.1.0";

struct Options {
  bool headless = false;
  bool console = false;
  bool autoplay = false;
  /// With autoplay: a versus set, the bot playing both sides.
  bool versus = false;
  std::optional<int> from_scene;
  std::optional<int> rounds;
  std::optional<std::string> screenshot;
  std::optional<int> frames;
  std::optional<int> scene;
  std::optional<std::string> script;
  std::vector<std::string> coverage;
  std::optional<int> coverage_every;  ///< also measure every N frames on the way
  std::vector<int> coverage_at;       ///< and at these frames
  std::optional<int> width, height;   ///< the screenshot's size (default 1280 x 720)
  std::optional<int> frame_stats;
  std::optional<int> monkey;
  std::optional<std::string> prefs;
  std::optional<std::string> record;
  std::optional<std::string> replay;
  std::optional<std::string> audio_out;
  std::uint64_t seed = 1;
  bool quiet = false;
  /// Echo debug log lines where a player would not see them by default (the game
  /// without a display, playing the campaign headless).
  bool verbose = false;
};

/// Parses argv. On --help / --version prints and returns exit status 0 in `exit_code`;
/// on a bad option prints one "error: ..." line and returns 2.
std::optional<Options> parse_options(int argc, char** argv, int& exit_code);

}  // namespace app
