// The fight loop. Placeholder until it lands.
#include "game/fight/scriptManager.h"

namespace game {

void scriptManager::on_physics_step() {}
void scriptManager::on_frame() {}

}  // namespace game
