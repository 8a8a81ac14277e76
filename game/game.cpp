#include "game/game.h"

#include "engine/engine.h"
#include "engine/time/time.h"
#include "game/scenes/builders.h"
#include "game/statics.h"

namespace game {

void install(eng::Engine& engine) {
  scenes::register_build_order(engine);
  register_statics(engine.values());
}

void reset_program_state() {
  eng::Time::reset();
  reset_statics();
}

}  // namespace game
