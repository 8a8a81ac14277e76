#include "game/fight/round_tiers.h"

#include "game/fight/fight_state.h"

namespace game {

int tiers_scene(const eng::Engine& engine) {
  if (const auto* lender = engine.service<RoundLender>())
    if (const std::optional<int> lent = lender->lent_round_scene()) return *lent;
  return FightState::ActiveSceneNo;
}

}  // namespace game
