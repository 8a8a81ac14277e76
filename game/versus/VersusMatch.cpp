#include "game/versus/VersusMatch.h"

#include <string>

#include "engine/services/log.h"
#include "engine/ui/widgets.h"
#include "game/fight/fight_state.h"
#include "game/shared/fields.h"
#include "game/versus/Versus.h"

namespace game::versus {

const eng::OperationTable& VersusMatch::operations() const {
  static const eng::OperationTable table{
      eng::op("NextRound", &VersusMatch::NextRound),
      eng::op("Rematch", &VersusMatch::Rematch),
  };
  return table;
}

void VersusMatch::on_start() {
  counted_ = false;
  set_text(round_label, "R" + std::to_string(round_of_set()));
}

// After the round controller: the round's result is there in the frame it is decided.
void VersusMatch::on_frame() {
  if (counted_ || !(FightState::isWin || FightState::isLose)) return;
  counted_ = true;
  const int winner = FightState::isWin ? 1 : 2;
  const int fought = round_of_set();
  (winner == 1 ? VersusSet::wins_A : VersusSet::wins_B) += 1;
  write_card(winner == 1 ? win : defeat, winner, fought);
}

void VersusMatch::write_card(const Card& card, int winner, int fought) {
  const bool over = set_winner() != 0;
  const std::string who = "PLAYER " + std::to_string(winner);
  set_text(card.title, who + " WINS");
  set_text(card.score, std::to_string(VersusSet::wins_A) + " - " + std::to_string(VersusSet::wins_B));
  set_text(card.verdict, over ? who + " TAKES THE SET"
                              : "ROUND " + std::to_string(fought) + " OF " + std::to_string(best_of()));
  if (card.next) card.next->object().set_shown(!over);
  if (card.rematch) card.rematch->object().set_shown(over);
}

// A set that is won has no next round: its card offers the rematch.
void VersusMatch::NextRound() {
  if (set_winner() != 0) return log().write("VersusMatch: the set is over");
  if (VersusSession* s = VersusSession::of(engine())) s->next_round();
}

void VersusMatch::Rematch() {
  if (VersusSession* s = VersusSession::of(engine())) s->rematch();
}

}  // namespace game::versus
