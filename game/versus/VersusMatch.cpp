#include "game/versus/VersusMatch.h"

#include <string>

#include "engine/services/log.h"
#include "engine/ui/widgets.h"
#include "game/fight/fight_state.h"
#include "game/shared/fields.h"
#include "game/show/FightBanner.h"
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
  if (!replay_laid_out_) lay_out_replay();
  if (!(FightState::isWin || FightState::isLose)) return;
  // Every frame: the fight loop offers some attacks again by the distance.
  for (eng::GameObject* c : controls) hide(c);
  if (counted_) return;
  counted_ = true;
  const int winner = FightState::isWin ? 1 : 2;
  const int fought = round_of_set();
  (winner == 1 ? VersusSet::wins_A : VersusSet::wins_B) += 1;
  write_card(winner == 1 ? win : defeat, winner, fought);
}

// Both players' controls fill the screen's lower corners, where a round's replay keeps
// its own: on a set's replay they go in a row at the top, under the pause control, and
// the banner stays away meanwhile (the replay starts with the round's call).
void VersusMatch::lay_out_replay() {
  eng::GameObject* overlay = scene().find_any("ReplayOverlay");
  if (!overlay) return;
  replay_laid_out_ = true;
  constexpr glm::vec2 kTop{0.5f, 0.0f};
  constexpr float kRowY = 320.0f;
  if (eng::GameObject* tag = overlay->child("ReplayTag"))
    if (auto* t = tag->get<eng::Text>()) {
      t->anchor = kTop;
      t->offset = {-540.0f, kRowY};
    }
  float x = -260.0f;
  for (const char* name : {"ReplayPause", "ReplayHalf", "ReplayNormal", "ReplayDouble", "ReplaySkip"})
    if (eng::GameObject* o = overlay->child(name))
      if (auto* b = o->get<eng::Button>()) {
        b->anchor = kTop;
        b->offset = {x, kRowY};
        x += 165.0f;
      }
  if (banner) banner->Covers.push_back(overlay);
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
