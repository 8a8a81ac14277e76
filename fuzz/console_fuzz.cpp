// Console lines: every line is run on a fresh game, as the scripted console and a
// recording's console inputs run them. Only long runs of frames are left out, for
// speed: their numbers are still read and checked.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/console.h"
#include "app/options.h"
#include "app/runner.h"
#include "engine/engine.h"
#include "engine/services/named_values.h"
#include "game/game.h"

namespace {

// Whether the line asks for more frames than a fuzz run can afford (any number the
// console refuses is cheap and is run).
bool long_run(std::string_view line) {
  // Split as the console splits: blanks, tabs and carriage returns around the words.
  auto trim = [](std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
  };
  line = trim(line);
  const auto cut = line.find_first_of(" \t");
  if (cut == std::string_view::npos) return false;
  const std::string_view cmd = line.substr(0, cut), rest = trim(line.substr(cut));
  if (cmd == "frames") {
    const auto n = eng::parse_int(rest);
    return n && *n > 30 && *n <= 10'000'000;
  }
  if (cmd == "seconds") {
    const auto s = eng::parse_float(rest);
    return s && *s > 0.5f && *s <= 200'000.0f;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  game::reset_program_state();
  app::Options options;
  options.quiet = true;
  auto engine = app::make_engine(options, true);
  engine->app().keep_inside();
  app::Console console(*engine);
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::size_t lines = 0;
  for (std::size_t at = 0; at <= input.size() && lines < 32 && !console.finished(); ++lines) {
    const auto nl = input.find('\n', at);
    const std::string_view line = input.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
    if (!long_run(line)) console.run(line);
    if (nl == std::string_view::npos) break;
    at = nl + 1;
  }
  return 0;
}
