// Robot B's attack routines. Placeholder until they land.
#include "game/fight/scriptManager.h"

namespace game {

void scriptManager::start_attack_B(const char*) {}
eng::Sequence scriptManager::LegSweep_B() { co_return; }
eng::Sequence scriptManager::Kick_BB() { co_return; }
eng::Sequence scriptManager::R_Punchh_B() { co_return; }
eng::Sequence scriptManager::superInvertedKick_B() { co_return; }

}  // namespace game
