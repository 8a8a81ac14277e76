#include "game/game.h"

#include "engine/engine.h"
#include "game/scenes/builders.h"
#include "game/settings/settings.h"
#include "engine/services/static_value.h"

namespace game {

void install(eng::Engine& engine) {
  scenes::register_build_order(engine);
  settings::install(engine);
}

void reset_program_state() {
  eng::names().reset_all();
}

}  // namespace game
