#pragma once
// The referee of a versus round, in the versus scene: it counts the round's result
// into the set's score the frame the round ends, writes the end card it shows (who
// won, the score, NEXT ROUND or, once the set is won, REMATCH), and runs the card's
// buttons. The round ends as any round does: the round controller's K.O., its cards
// and their sounds.

#include <vector>

#include "engine/scene/component.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng

namespace game {
class FightBanner;
}

namespace game::versus {

class VersusMatch : public eng::Component {
 public:
  std::string_view class_name() const override { return "VersusMatch"; }
  const eng::OperationTable& operations() const override;

  /// One end card's widgets, set by the scene: the win card's are player 1's round,
  /// the defeat card's player 2's.
  struct Card {
    eng::Text* title = nullptr;
    eng::Text* score = nullptr;
    eng::Text* verdict = nullptr;
    eng::Button* next = nullptr;     ///< NEXT ROUND, while the set goes on
    eng::Button* rematch = nullptr;  ///< REMATCH, once it is won
  };
  Card win, defeat;
  eng::Text* round_label = nullptr;  ///< "R1" to "R5"
  /// Both players' fight controls: gone once the round is over, so the card stands
  /// clear of them in either player's half.
  std::vector<eng::GameObject*> controls;
  /// The fight's banner, kept out of the way of a replay's controls.
  FightBanner* banner = nullptr;

  void on_start() override;
  void on_frame() override;

  /// NEXT ROUND: the set's next round.
  void NextRound();
  /// REMATCH: the same set again from 0 - 0.
  void Rematch();

 private:
  void write_card(const Card& card, int winner, int fought);
  void lay_out_replay();
  bool counted_ = false;
  bool replay_laid_out_ = false;
};

}  // namespace game::versus
