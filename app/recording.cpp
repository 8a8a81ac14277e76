/*
 * Records a run and plays it back. start_recording notes the state the run begins from and
 * attaches a recorder to the engine; finish_recording detaches it, adds a hash of the final state
 * and writes the file. run_replay loads such a file, builds an engine from its seed and stored
 * values, steps through its events and compares the hash it ends with to the recorded one.
 */
#include "app/recording.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/autoplay.h"
#include "app/console.h"
#include "app/desktop_modes.h"
#include "app/runner.h"
#include "engine/engine.h"
#include "engine/services/recording.h"
#include "game/replay/state_hash.h"
#include "game/save/progress_keys.h"
#include "game/settings/settings.h"

namespace app {

// The caller owns the recorder while the engine is handed a bare pointer, so it must stay alive
// until finish_recording detaches it. Call this before the run changes any stored value, as the
// values are read here.
std::unique_ptr<eng::Recorder> start_recording(eng::Engine& engine, const Options& options, const char* mode) {
  if (!options.record) return nullptr;
  eng::Recording start;
  start.build = kBuildVersion;
  start.seed = options.seed;
  start.mode = mode;
  start.ads = engine.ads().mode() == eng::Ads::Mode::Overlay ? "overlay" : "headless";
  for (const char* key : game::keys::all) start.values.emplace_back(key, engine.prefs().get_int(key));
  auto recorder = std::make_unique<eng::Recorder>(std::move(start));
  // Attached before the note below, so that the note becomes part of the recording.
  engine.add_recorder(recorder.get());
  // POWER as a toggle changes what the recorded presses do; a replay plays from the
  // default settings, so it is told first.
  if (game::settings::power_toggle(engine.prefs())) engine.note_input("console set setting.power_toggle true");
  return recorder;
}

// No recorder counts as success, so a run without --record can call this too. The engine must
// still be in its final state, since the hash is taken here.
bool finish_recording(eng::Engine& engine, std::unique_ptr<eng::Recorder>& recorder, const std::string& path) {
  if (!recorder) return true;
  // Detached before the reset below frees it; the engine would otherwise keep a dangling pointer.
  engine.remove_recorder(recorder.get());
  recorder->recording().end_hash = game::replay::state_hash(engine);
  const std::string text = eng::write_recording(recorder->recording());
  recorder.reset();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a disk that fills up at the last moment shows in the test
  // below. The destructor would drop that error. A failed open or write is still set in the stream
  // by then.
  out.close();
  if (!out) {
    std::fprintf(stderr, "error: cannot write the recording %s\n", path.c_str());
    return false;
  }
  return true;
}

namespace {

// Far more than the longest run records: a bigger file is no recording of ours.
constexpr std::streamoff kLargestRecording = 64 << 20;

// Gives a recording only when the file can be read, is within the size limit, parses and comes
// from this build; otherwise prints one line.
std::optional<eng::Recording> load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "error: cannot read the recording %s\n", path.c_str());
    return std::nullopt;
  }
  std::ostringstream text;
  std::vector<char> chunk(1 << 16);
  std::streamoff total = 0;
  // The last, short piece makes read() fail although it delivered bytes, so gcount() keeps the
  // loop going for it: 100000 bytes come as 65536 and 34464.
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
    // Counted before the piece is stored, so the text never grows past the limit. A file of
    // exactly the limit passes.
    if ((total += in.gcount()) > kLargestRecording) {
      std::fprintf(stderr, "error: %s: larger than any recording (%lld MiB at most)\n", path.c_str(),
                   static_cast<long long>(kLargestRecording >> 20));
      return std::nullopt;
    }
    text.write(chunk.data(), in.gcount());
  }
  std::string why;
  auto r = eng::read_recording(text.str(), why);
  if (!r) {
    std::fprintf(stderr, "error: %s: %s\n", path.c_str(), why.c_str());
    return std::nullopt;
  }
  if (r->build != kBuildVersion) {
    std::fprintf(stderr, "error: %s: recorded by build %s, this is build %s\n", path.c_str(), r->build.c_str(),
                 kBuildVersion);
    return std::nullopt;
  }
  return r;
}

}  // namespace

// Returns 0 when the final state matches or no hash was recorded, 1 when it differs and 2 when the
// file is refused. Without a display it runs headless even if --headless was not given.
int run_replay(const Options& options) {
  auto recording = load(*options.replay);
  if (!recording) return 2;
  if (!options.headless && display_available()) return run_windowed_replay(options, *recording);
  Options o = options;
  // The recorded seed replaces any --seed, since the inputs only fit the random numbers they were
  // made with.
  o.seed = recording->seed;
  o.prefs.reset();  // a replay never opens the player's save
  auto engine = make_engine(o, true);
  engine->app().keep_inside();
  // A throwaway store of its own, holding the values the run began with.
  for (const auto& [key, value] : recording->values) engine->prefs().set_int(key, value);
  if (recording->ads == "overlay") engine->ads().set_mode(eng::Ads::Mode::Overlay);
  Console console(*engine);  // takes the recording's console inputs
  eng::Playback playback(recording->events, false);
  RoundWatch watch;
  watch.look(*engine);
  std::vector<RoundResult> results;
  const auto run = [&](double seconds) { engine->frame(seconds); };
  // Looks after every step, because a round's outcome sits in shared flags that the next fight's
  // start-up resets.
  while (playback.step(*engine, run))
    if (auto r = watch.look(*engine)) {
      std::cout << round_line(*r) << '\n';
      results.push_back(*r);
    }
  // The lines the recorded run printed: an autoplay run ends with its summary.
  if (recording->mode == "autoplay")
    std::cout << summary_line(results, engine->prefs().get_int(game::keys::LevelCashPref)) << '\n';
  const std::string hash = game::replay::state_hash(*engine);
  std::cout << "hash " << hash << std::endl;
  if (!recording->end_hash.empty() && hash != recording->end_hash) {
    std::fprintf(stderr, "replay: the final state differs from the recorded one (%s)\n", recording->end_hash.c_str());
    return 1;
  }
  return 0;
}

}  // namespace app
