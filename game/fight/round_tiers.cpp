#include "game/fight/round_tiers.h"

#include "game/fight/fight_state.h"

namespace game {

// At most one lends at a time: a practice and a versus set never run together.
int tiers_scene(const eng::Engine& engine) {
  for (const RoundLender* lender : engine.services<RoundLender>())
    if (const std::optional<int> lent = lender->lent_round_scene()) return *lent;
  return FightState::ActiveSceneNo;
}

}  // namespace game
