/*
 * Turns the shop's offers, and the difference between two readings of the save, into the pause
 * panel's texts. BeforePurchase keeps the balance and the count of each kind; AfterPurchase
 * subtracts them from what the save holds by then, so the receipt tells what changed rather than
 * what was offered. The buying has to happen between those two calls. Price texts, offers and kept
 * counts are matched by index alone, so they must share the shop's order.
 */
#include "game/scenes/MoveShopBoard.h"

#include <string>

#include "engine/prefs/pref_store.h"
#include "engine/ui/widgets.h"
#include "game/fight/move_shop.h"

namespace game::scenes {

namespace {

std::string cash(int dollars) { return std::to_string(dollars) + "$"; }

std::string counted(int n, const ShopKind& kind) { return std::to_string(n) + " " + (n == 1 ? kind.one : kind.many); }

// What a press buys of a kind, for its row: "+2 FOR 400$", "STOCKED", "NEEDS 200$".
std::string price_line(const ShopOffer& offer) {
  if (offer.adds > 0) return "+" + std::to_string(offer.adds) + " FOR " + cash(offer.price);
  if (offer.stocked) return "STOCKED";
  return "NEEDS " + cash(offer.needs);
}

// Items one after another, the longer lists over two lines so that the words stay big.
std::string listed(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The line breaks only before the third item: four items read as two, a comma and a new line,
    // then two more.
    if (i > 0) out += i == 2 ? ",\n" : ", ";
    out += items[i];
  }
  return out;
}

}  // namespace

const eng::OperationTable& MoveShopBoard::operations() const {
  using B = MoveShopBoard;
  static const eng::OperationTable table{eng::op("ShowOffers", &B::ShowOffers),
                                         eng::op("BeforePurchase", &B::BeforePurchase),
                                         eng::op("AfterPurchase", &B::AfterPurchase)};
  return table;
}

void MoveShopBoard::ShowOffers() {
  const std::vector<ShopOffer> offers = next_press(prefs());
  int total = 0, moves = 0;
  for (std::size_t i = 0; i < offers.size(); ++i) {
    // An offer with no text to show it is skipped here but still counts in the totals below.
    if (i < Prices.size() && Prices[i]) Prices[i]->text = price_line(offers[i]);
    total += offers[i].price;
    moves += offers[i].adds;
  }
  if (!Receipt) return;
  const int balance = shop_balance(prefs());
  // Two lines, so that the words stay big on a small screen.
  Receipt->text = moves > 0 ? "A PRESS BUYS " + std::to_string(moves) + " MOVES FOR " + cash(total) + "\nOF YOUR " +
                                  cash(balance)
                            : "NOTHING TO BUY WITH " + cash(balance);
}

void MoveShopBoard::BeforePurchase() {
  balance_before_ = shop_balance(prefs());
  // Without this a second purchase would be compared with the counts kept before the first.
  counts_before_.clear();
  for (const ShopKind& kind : shop_kinds()) counts_before_.push_back(prefs().get_int(kind.key));
}

void MoveShopBoard::AfterPurchase() {
  std::vector<std::string> bought;
  const auto& kinds = shop_kinds();
  // The kept counts are empty until BeforePurchase has run; nothing is listed then, and the
  // receipt says nothing was bought.
  for (std::size_t i = 0; i < kinds.size() && i < counts_before_.size(); ++i)
    if (const int more = prefs().get_int(kinds[i].key) - counts_before_[i]; more > 0)
      bought.push_back(counted(more, kinds[i]));
  const int balance = shop_balance(prefs());
  // A balance of 1000 before and 600 after gives 400 spent.
  const int spent = balance_before_ - balance;
  // This writes the receipt line too, so it must come before the purchase's own receipt, which it
  // would otherwise overwrite.
  ShowOffers();
  if (!Receipt) return;
  Receipt->text = bought.empty() ? "NOTHING BOUGHT, " + cash(balance) + " KEPT"
                                 : "BOUGHT " + listed(bought) + ":\n" + cash(spent) + " SPENT, " + cash(balance) + " LEFT";
}

}  // namespace game::scenes
