// A fight's frames at 1280 x 720 against the floor frame (one full-screen quad in the
// game's lit material) drawn after each in the same process: the ratios hold still
// while a shared machine's speed drifts. Run on the floor machine's shape with
// `taskset -c 0,1`; without a GL ES 3.0 context the benchmark is skipped.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/game_engine_config.h"
#include "engine/engine.h"
#include "game/game.h"
#include "game/settings/settings.h"

#ifdef RINGBOTS_HAS_DESKTOP
#include "desktop/session.h"
#endif

namespace {

#ifdef RINGBOTS_HAS_DESKTOP
// range(0): the 3D view's fixed scale in hundredths, 0 for the scale the frame
// times choose; 60 tells the ratios with the view at 0.6 whatever the machine's load.
void BM_FightAgainstFloorFrame(benchmark::State& state) {
  eng::Engine engine(bench::game_engine_config());
  game::install(engine);
  std::string why;
  auto session = desk::Session::open(engine, {.hidden = true, .vsync = false, .sound = false, .scale_follows_time = true}, why);
  if (!session) {
    state.SkipWithError(why.c_str());
    return;
  }
  if (state.range(0) > 0) game::settings::set_view_scale(engine, "scale_fixed", static_cast<float>(state.range(0)) / 100.0f);
  engine.load_now(3);
  for (auto _ : state) {
    const desk::FrameReport r = session->measure(300, 1.0 / 60.0);
    state.SetIterationTime(r.game.median_ms / 1000.0);
    state.counters["p99_ms"] = r.game.p99_ms;
    state.counters["floor_ms"] = r.floor.median_ms;
    state.counters["median_per_floor"] = r.game.median_ms / r.floor.median_ms;
    state.counters["p99_per_floor"] = r.game.p99_ms / r.floor.median_ms;
    state.counters["scale"] = r.scale_median;
    // The drawing's two shares: the 3D view, and the canvas with the filter up.
    state.counters["view_ms"] = r.view.median_ms;
    state.counters["rest_ms"] = r.rest.median_ms;
  }
}
BENCHMARK(BM_FightAgainstFloorFrame)->Arg(0)->Arg(60)->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif

}  // namespace
