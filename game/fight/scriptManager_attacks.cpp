// Robot A's attack controls. Placeholder until they land.
#include "game/fight/scriptManager.h"

namespace game {

void scriptManager::PowerButtonDown() {}
void scriptManager::PowerButtonUp() {}
void scriptManager::OnRightPunch() {}
void scriptManager::OnRightPunchUp() {}
void scriptManager::KickDown() {}
void scriptManager::KickUp() {}
void scriptManager::JabCrossDown() {}
void scriptManager::JabCrossUp() {}
void scriptManager::flipKickDown() {}
void scriptManager::flipKickUp() {}
void scriptManager::LegSweepDown() {}
void scriptManager::LegSweepUp() {}
void scriptManager::SuperKickDown() {}
void scriptManager::OnSuperCutPunch_ADown() {}
void scriptManager::OnSuperCutPunch_AUp() {}
eng::Sequence scriptManager::SuperKickCO() { co_return; }

}  // namespace game
