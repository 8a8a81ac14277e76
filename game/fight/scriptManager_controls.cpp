// Pause, move shop, bell and car. Placeholder until they land.
#include "game/fight/scriptManager.h"

namespace game {

void scriptManager::Pause() {}
void scriptManager::Resume() {}
void scriptManager::BuyPenalties() {}
void scriptManager::RingTheBell() {}
void scriptManager::OpenCarURL(const std::string&) {}
void scriptManager::Robottocarattack() {}
void scriptManager::ScaleFun() {}
void scriptManager::movingstop() {}
void scriptManager::ShowAd() {}

}  // namespace game
