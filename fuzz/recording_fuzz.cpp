// Recordings: any bytes are read and checked; one that passes is written back, read
// again to the same events, and its first frames are played on a fresh game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/console.h"
#include "app/options.h"
#include "app/runner.h"
#include "engine/engine.h"
#include "engine/services/recording.h"
#include "game/game.h"

namespace {

// The same text with a sound check line, so that every line's own checks are reached
// (the fuzzer alone would seldom hit the hash).
std::string with_check_line(std::string text) {
  if (!text.empty() && text.back() != '\n') text += '\n';
  if (const auto end = text.rfind("\nend "); end != std::string::npos) text.erase(end + 1);
  std::size_t lines = 0;
  for (char c : text) lines += c == '\n';
  return text + "end " + std::to_string(lines) + " " + eng::hex64(eng::fnv1a(text)) + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string why;
  (void)eng::read_recording(text, why);
  const auto recording = eng::read_recording(with_check_line(text), why);
  if (!recording) return 0;
  const auto again = eng::read_recording(eng::write_recording(*recording), why);
  if (!again || again->events != recording->events || again->values != recording->values) std::abort();

  game::reset_program_state();
  app::Options options;
  options.quiet = true;
  options.seed = recording->seed;
  auto engine = app::make_engine(options, true);
  engine->app().keep_inside();
  for (const auto& [key, value] : recording->values) engine->prefs().set_int(key, value);
  app::Console console(*engine);
  eng::Playback playback(recording->events, false);
  for (int frame = 0; frame < 8 && playback.step(*engine, [&](double s) { engine->frame(s); }); ++frame) {
  }
  return 0;
}
