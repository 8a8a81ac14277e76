// Special-move camera moves. Placeholder until they land.
#include "game/fight/scriptManager.h"

namespace game {

eng::Sequence scriptManager::camera_pos() { co_return; }
eng::Sequence scriptManager::camera_pos_sweep() { co_return; }
eng::Sequence scriptManager::superKickRoutine() { co_return; }

}  // namespace game
