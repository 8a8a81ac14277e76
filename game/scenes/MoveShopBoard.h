#pragma once
// The move shop on the pause panel: beside each charge what the next press of MOVE
// SHOP buys of it and for how much, and after a press a receipt line of what it bought
// and spent. It reads the save and writes its own texts; BuyPenalties does the buying.

#include <vector>

#include "engine/scene/component.h"

namespace eng {
class Text;
}

namespace game::scenes {

class MoveShopBoard : public eng::Component {
 public:
  std::string_view class_name() const override { return "MoveShopBoard"; }
  const eng::OperationTable& operations() const override;
  bool has_hooks() const override { return false; }

  /// One price text per kind the shop sells, in the shop's order.
  std::vector<eng::Text*> Prices;
  eng::Text* Receipt = nullptr;

  /// The prices of the next press, and the receipt line saying what it would buy.
  void ShowOffers();
  /// Bound before BuyPenalties on MOVE SHOP: notes the save as it stands.
  void BeforePurchase();
  /// Bound after it: the receipt of what changed, then the next press's prices.
  void AfterPurchase();

 private:
  int balance_before_ = 0;
  std::vector<int> counts_before_;
};

}  // namespace game::scenes
