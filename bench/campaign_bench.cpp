// A whole headless autoplay campaign: rounds 1 to 10, how many game seconds the bot
// plays per wall-clock second, and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <sstream>

#include "app/autoplay.h"
#include "bench/game_engine_config.h"
#include "engine/engine.h"
#include "game/game.h"

namespace {

void BM_Campaign(benchmark::State& state) {
  double game_seconds = 0.0;
  int rounds = 0;
  for (auto _ : state) {
    game::reset_program_state();
    eng::Engine engine(bench::game_engine_config());
    game::install(engine);
    std::ostringstream out;
    app::AutoplayPlan plan;
    plan.seed = static_cast<std::uint64_t>(state.iterations()) + 1;
    for (const auto& r : app::autoplay(engine, plan, out)) {
      game_seconds += r.game_time;
      ++rounds;
    }
  }
  state.counters["game_s_per_wall_s"] = benchmark::Counter(game_seconds, benchmark::Counter::kIsRate);
  state.counters["rounds"] = benchmark::Counter(rounds, benchmark::Counter::kAvgIterations);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_Campaign)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
