/*
 * Keeps three running counts as text in one table of the preference store. Reading parses each
 * entry, and adding reads the old count, raises it and writes it back, so an unreadable or
 * negative entry starts again from 0 at its next addition.
 */
#include "game/campaign/campaign_record.h"

#include <climits>
#include <string>

#include "engine/prefs/pref_store.h"
#include "engine/services/named_values.h"

namespace game::campaign {

namespace {
constexpr std::string_view kTable = "campaign";
constexpr std::string_view kRoundsWon = "rounds_won";
constexpr std::string_view kCashEarned = "cash_earned";
constexpr std::string_view kMovesUsed = "moves_used";

int count(const eng::PrefStore& store, std::string_view name) {
  const auto text = store.get_record(kTable, name);
  const auto n = text ? eng::parse_int(*text) : std::nullopt;
  return n && *n > 0 ? *n : 0;
}

void add(eng::PrefStore& store, std::string_view name, int amount) {
  // Summed in long long so the total cannot overflow before it is capped: 2147483647 plus 1 stores
  // 2147483647. A negative amount adds 0.
  const long long sum = static_cast<long long>(count(store, name)) + (amount > 0 ? amount : 0);
  store.set_record(kTable, name, std::to_string(sum > INT_MAX ? INT_MAX : sum));
}
}  // namespace

Figures read(const eng::PrefStore& store) {
  return {count(store, kRoundsWon), count(store, kCashEarned), count(store, kMovesUsed)};
}

void add_round_won(eng::PrefStore& store, int award) {
  add(store, kRoundsWon, 1);
  add(store, kCashEarned, award);
}

void add_move(eng::PrefStore& store) { add(store, kMovesUsed, 1); }

}  // namespace game::campaign
