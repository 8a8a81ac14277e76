// One physics step and one frame of a real fight scene, headless: the round
// controller's loop, both robots' controllers and rigs, the limb volumes and the
// screen, as the game runs them. Robot B walks in and the fight goes on between
// iterations, so the figure covers walking, idling and attacking alike.

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/time/time.h"
#include "game/fight/fight_state.h"
#include "game/game.h"

namespace {

void BM_FightStepAndFrame(benchmark::State& state) {
  game::reset_program_state();
  eng::Engine engine;
  game::install(engine);
  engine.load_now(7);
  game::FightState::health_B = 100.0f;
  for (int i = 0; i < 120; ++i) engine.frame(eng::Clock::physics_step);  // past the walk-in
  for (auto _ : state) engine.frame(eng::Clock::physics_step);  // exactly one physics step each
  state.SetLabel("scene 7");
}
BENCHMARK(BM_FightStepAndFrame)->Repetitions(9)->ReportAggregatesOnly(true)->DisplayAggregatesOnly(true);

}  // namespace
