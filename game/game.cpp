#include "game/game.h"

#include "engine/engine.h"
#include "game/replay/RoundTape.h"
#include "game/scenes/builders.h"
#include "game/scenes/fight_pad.h"
#include "game/training/Training.h"
#include "game/versus/Versus.h"
#include "game/settings/settings.h"
#include "engine/services/static_value.h"

namespace game {

void install(eng::Engine& engine) {
  scenes::register_build_order(engine);
  scenes::install_fight_pad(engine.router());
  settings::install(engine);
  // Before the tape: a practice left by a scene change gives the save back in its
  // hook, and the tape's snapshot of the next round must see the save, not the practice.
  training::TrainingSession::install(engine);
  versus::VersusSession::install(engine);
  replay::RoundTape::install(engine);
}

void reset_program_state() {
  eng::names().reset_all();
}

}  // namespace game
