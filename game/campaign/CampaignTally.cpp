#include "game/campaign/CampaignTally.h"

#include "engine/anim/animator.h"
#include "game/assets/robot_controllers.h"
#include "game/campaign/campaign_record.h"
#include "game/fight/scriptManager.h"

namespace game {

namespace {
bool is_attack(const std::string& full_name) {
  constexpr std::string_view kLayer = "Base Layer.";
  if (full_name.compare(0, kLayer.size(), kLayer) != 0) return false;
  const std::string_view state = std::string_view(full_name).substr(kLayer.size());
  for (const char* attack : assets::kRobotAAttackStates)
    if (state == attack) return true;
  return false;
}
}  // namespace

void CampaignTally::on_frame() {
  if (Anim_A) {
    std::string state = Anim_A->current_state_name();
    if (state != last_state_ && is_attack(state)) campaign::add_move(prefs());
    last_state_ = std::move(state);
  }
  // The round controller pays the win in the frame it sees it; this runs after it.
  if (round && FightState::isWin && !counted_win_) {
    counted_win_ = true;
    campaign::add_round_won(prefs(), round->LevelCash);
  }
}

}  // namespace game
