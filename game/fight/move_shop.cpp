#include "game/fight/move_shop.h"

#include <algorithm>
#include <climits>

#include <string_view>

#include "engine/prefs/pref_store.h"
#include "game/save/progress_keys.h"

namespace game {

namespace {

// One way to buy a kind of move: while the balance lies in [min_balance, max_balance]
// and the count is at most max_count, `adds` charges cost `price`.
struct ShopRule {
  int min_balance;
  int max_balance;
  int max_count;
  int adds;
  int price;
  const char* log_line;  ///< written before the purchase, or null
};

struct ShopShelf {
  ShopKind kind;
  ShopRule first;
  ShopRule second;
};

// The move shop, tried top to bottom. Two power punches cost 100, not 200: the
// punches are the shop's bargain.
const ShopShelf kShop[] = {
    {{keys::FlipKicks, "FLIP KICK", "FLIP KICKS"},
     {400, INT_MAX, 1, 2, 400, nullptr},
     {200, 399, 1, 1, 100, "else FlipKickPortion"}},
    {{keys::LegSweeps, "LEG SWEEP", "LEG SWEEPS"}, {400, INT_MAX, 1, 2, 400, nullptr}, {200, 399, 1, 1, 100, nullptr}},
    {{keys::SuperPunches, "SUPER PUNCH", "SUPER PUNCHES"},
     {200, INT_MAX, 4, 2, 100, nullptr},
     {100, 199, INT_MAX, 1, 100, nullptr}},
    {{keys::SuperKicks, "SUPER KICK", "SUPER KICKS"}, {200, INT_MAX, 4, 2, 200, nullptr}, {100, 199, INT_MAX, 1, 100, nullptr}},
};

bool holds(const ShopRule& rule, int balance, int count) {
  return balance >= rule.min_balance && balance <= rule.max_balance && count <= rule.max_count;
}

}  // namespace

const std::vector<ShopKind>& shop_kinds() {
  static const std::vector<ShopKind> kinds = [] {
    std::vector<ShopKind> k;
    for (const ShopShelf& s : kShop) k.push_back(s.kind);
    return k;
  }();
  return kinds;
}

ShopOffer shop_offer(const ShopKind& kind, int balance, int count) {
  ShopOffer offer{.kind = &kind};
  const ShopShelf* shelf = nullptr;
  for (const ShopShelf& s : kShop)
    if (std::string_view(s.kind.key) == kind.key) shelf = &s;
  if (!shelf) return offer;
  for (const ShopRule* rule : {&shelf->first, &shelf->second}) {
    if (holds(*rule, balance, count)) {
      offer.adds = rule->adds;
      offer.price = rule->price;
      offer.log_line = rule->log_line;
      return offer;
    }
    if (count <= rule->max_count && balance < rule->min_balance)
      offer.needs = offer.needs ? std::min(offer.needs, rule->min_balance) : rule->min_balance;
  }
  // No cash would buy it now: the count is where the shop stops selling.
  offer.stocked = offer.needs == 0;
  return offer;
}

int shop_balance(const eng::PrefStore& store) { return store.get_int(keys::LevelCashPref); }

std::vector<ShopOffer> next_press(const eng::PrefStore& store) {
  std::vector<ShopOffer> offers;
  int balance = store.get_int(keys::LevelCashPref);
  for (const ShopKind& kind : shop_kinds()) {
    ShopOffer offer = shop_offer(kind, balance, store.get_int(kind.key));
    if (balance < kShopMinimum) offer = {.kind = offer.kind, .needs = kShopMinimum};
    balance -= offer.price;
    offers.push_back(offer);
  }
  return offers;
}

}  // namespace game
