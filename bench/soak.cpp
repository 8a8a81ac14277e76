// The soak run: the autoplay bot fights round after round headless; memory is read
// after the first rounds and at the end, and must stay flat. Under the sanitizer
// build LeakSanitizer checks the exit too.
//
//   ringbots_soak [ROUNDS]     (default 1000)

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/autoplay.h"
#include "bench/game_engine_config.h"
#include "engine/engine.h"
#include "game/game.h"

namespace {

long resident_kib() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;
  if (rounds < 20) {
    std::fprintf(stderr, "error: a soak needs at least 20 rounds\n");
    return 2;
  }
  eng::Engine engine(bench::game_engine_config());
  game::install(engine);

  std::ostringstream lines;
  app::AutoplayPlan warm_up;
  warm_up.rounds = 10;
  app::autoplay(engine, warm_up, lines);
  const long start = resident_kib();

  app::AutoplayPlan plan;
  plan.rounds = rounds - 10;
  plan.seed = 2;
  int wins = 0;
  double game_seconds = 0;
  for (const auto& r : app::autoplay(engine, plan, lines)) {
    wins += r.win;
    game_seconds += r.game_time;
  }
  const long end = resident_kib();
  std::printf("soak: %d rounds, %d won, %.0f game seconds; resident memory %ld KiB after 10 rounds, %ld KiB at the end\n",
              rounds, wins + 10, game_seconds, start, end);
#ifdef __SANITIZE_ADDRESS__
  // The sanitizer keeps freed memory in quarantine, so only its leak check counts here.
  std::printf("soak: sanitizer build, memory figures are the sanitizer's; leaks are checked at exit\n");
  return 0;
#endif
  // Flat means no growth beyond allocator noise.
  if (end > start + 2048) {
    std::printf("soak: memory grew by %ld KiB\n", end - start);
    return 1;
  }
  return 0;
}
