// Start-up to the first frame of the main menu, and a switch between two scenes, headless.
#include <benchmark/benchmark.h>

#include "bench/game_engine_config.h"
#include "engine/engine.h"
#include "game/game.h"

namespace {

using bench::game_engine_config;

void BM_StartupToFirstMenuFrame(benchmark::State& state) {
  for (auto _ : state) {
    eng::Engine engine(game_engine_config());
    game::install(engine);
    engine.load_now(0);
    engine.frame(1.0 / 60.0);
    benchmark::DoNotOptimize(engine.scene());
  }
}
BENCHMARK(BM_StartupToFirstMenuFrame)->Unit(benchmark::kMillisecond);

// The first fight of a run also reads its fourteen clips from disk.
void BM_FirstFightOfARun(benchmark::State& state) {
  for (auto _ : state) {
    eng::Engine engine(game_engine_config());
    game::install(engine);
    engine.load_now(3);
    engine.frame(1.0 / 60.0);
  }
}
BENCHMARK(BM_FirstFightOfARun)->Unit(benchmark::kMillisecond);

void BM_SceneSwitch(benchmark::State& state) {
  eng::Engine engine(game_engine_config());
  game::install(engine);
  const int scenes[] = {1, static_cast<int>(state.range(0))};
  int i = 0;
  engine.load_now(scenes[0]);
  engine.frame(1.0 / 60.0);
  for (auto _ : state) {
    engine.request_load(scenes[++i % 2]);
    engine.frame(1.0 / 60.0);  // the load takes effect at the end of this frame
    engine.frame(1.0 / 60.0);  // and the new scene's first frame runs its start-ups
  }
}
BENCHMARK(BM_SceneSwitch)->Arg(3)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
