#pragma once
// The move shop's rules, in one table: what a press of MOVE SHOP buys of each kind of
// special move for the balance and the counts at that moment. The round controller's
// BuyPenalties applies them to the save; the pause panel shows them beforehand.

#include <string>
#include <vector>

namespace eng {
class PrefStore;
}

namespace game {

/// One kind the shop sells, as the save names it and as the panel says it.
struct ShopKind {
  const char* key;
  const char* one;   ///< "FLIP KICK"
  const char* many;  ///< "FLIP KICKS"
};

/// The kinds in the order a press goes through them.
const std::vector<ShopKind>& shop_kinds();

/// What a press does for one kind: `adds` charges for `price`, or nothing (adds 0).
struct ShopOffer {
  const ShopKind* kind = nullptr;
  int adds = 0;
  int price = 0;
  /// Nothing bought, and more cash would not buy it: the count is at the shop's limit.
  bool stocked = false;
  /// Nothing bought for too little cash: the least balance that would buy it.
  int needs = 0;
  const char* log_line = nullptr;  ///< written before the purchase, or null
};

/// The balance the shop spends.
int shop_balance(const eng::PrefStore& store);

/// Below this balance a press does nothing at all.
inline constexpr int kShopMinimum = 100;

/// The rule that holds for a kind at this balance and count.
ShopOffer shop_offer(const ShopKind& kind, int balance, int count);

/// What one press would buy now, kind by kind (each kind reckoned on the balance the
/// kinds before it leave), without buying anything.
std::vector<ShopOffer> next_press(const eng::PrefStore& store);

}  // namespace game
