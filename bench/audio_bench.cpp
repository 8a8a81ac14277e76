// Mixing one frame's stretch of a fight's sound, as the desktop does after every
// frame: the music, the crowd's murmur and a reaction, the announcer and a blow on
// each robot's source, summed and through the master limiter with its pre-roll.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/game_engine_config.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "game/fight/fight_state.h"
#include "game/game.h"

namespace {

void BM_MixOneFrameOfAFight(benchmark::State& state) {
  game::reset_program_state();
  eng::Engine engine(bench::game_engine_config());
  game::install(engine);
  engine.load_now(7);
  for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60.0);  // "Round five" is being called
  game::FightState::PlaySuperKickSound = true;
  game::FightState::PlayFaceKickSound_B = true;
  engine.frame(1.0 / 60.0);
  constexpr int kFrames = eng::kAudioRate / 60;
  std::vector<float> out(2 * kFrames);
  const double at = engine.mixer().clock();
  for (auto _ : state) {
    engine.mixer().render(*engine.scene(), out.data(), kFrames, at);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetLabel("800 frames, 5 sources sounding");
}
BENCHMARK(BM_MixOneFrameOfAFight)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
