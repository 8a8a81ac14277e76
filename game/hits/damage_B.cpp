#include "game/hits/damage_B.h"

#include <array>
#include <cstddef>

#include "game/rounds.h"

namespace game {

namespace {

// Columns: tier 1, tier 2, tier 3, any other scene. Later rounds shrug off most blows;
// the leg sweep alone hits harder as the opponents get heavier.
constexpr std::array<std::array<float, 4>, 7> kDamage{{
    /* Punch      */ {3, 2, 1, 0},
    /* PowerPunch */ {10, 7, 5, 0},
    /* Kick       */ {6, 4, 2, 0},
    /* PowerKick  */ {10, 8, 6, 0},
    /* JabCross   */ {5, 5, 5, 5},
    /* FlipKick   */ {20, 15, 10, 0},
    /* LegSweep   */ {10, 12, 15, 0},
}};

std::size_t tier_column(int scene_no) {
  const Round* round = round_at(scene_no);
  return round ? static_cast<std::size_t>(round->damage_tier) : 3;
}

}  // namespace

float damage_to_B(BlowOnB blow, int scene_no) {
  return kDamage[static_cast<std::size_t>(blow)][tier_column(scene_no)];
}

}  // namespace game
