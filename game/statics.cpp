#include "game/statics.h"

#include "engine/services/named_values.h"

namespace game {

// Each subsystem adds its owners here as they land.
void register_statics(eng::NamedValues& /*values*/) {}

void reset_statics() {}

}  // namespace game
