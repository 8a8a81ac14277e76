#pragma once
// --record FILE and --replay FILE. A run's recording holds the seed, the build, the
// stored values at the start and every input the run took (router calls, console
// commands that change the game, scene loads) with the frame lengths between them;
// the format is in engine/services/recording.h.

#include <memory>
#include <string>

#include "app/options.h"

namespace eng {
class Engine;
class Recorder;
}  // namespace eng

namespace app {

/// Starts recording `engine`'s run when --record asks for it; null otherwise.
std::unique_ptr<eng::Recorder> start_recording(eng::Engine& engine, const Options& options, const char* mode);
/// Ends the recording with the final state's hash and writes it; false (and one
/// "error:" line) when the file cannot be written.
bool finish_recording(eng::Engine& engine, std::unique_ptr<eng::Recorder>& recorder, const std::string& path);

/// --replay FILE: a file that is not a sound recording of this build is refused with
/// one line and status 2. Headless, the round lines and "hash HEX" are printed; the
/// state is never saved.
int run_replay(const Options& options);

}  // namespace app
