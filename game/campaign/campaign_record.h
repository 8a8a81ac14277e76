#pragma once
// The campaign's figures for the champion scene: rounds won, cash the wins paid and
// moves thrown, from the first start of the game on. They live in the save's
// "campaign" table, apart from the progress keys, and only the fight adds to them.

#include <string_view>

namespace eng {
class PrefStore;
}

namespace game::campaign {

struct Figures {
  int rounds_won = 0;
  int cash_earned = 0;
  int moves_used = 0;
};

/// The stored figures; one that is missing or not a count reads 0.
Figures read(const eng::PrefStore& store);

/// A round won that paid `award` dollars. Counts are held at the top of their range.
void add_round_won(eng::PrefStore& store, int award);
/// One attack thrown by robot A.
void add_move(eng::PrefStore& store);

}  // namespace game::campaign
