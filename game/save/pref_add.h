#pragma once
// Adding to a stored count or to the balance. A value edited by hand near either end
// of the 32-bit range is held there instead of wrapping round.

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/prefs/pref_store.h"

namespace game {

/// Stores the value under `key` plus `amount` (a read, then a write) and returns it.
inline int add_to_pref(eng::PrefStore& store, const char* key, int amount) {
  const std::int64_t sum = std::int64_t{store.get_int(key)} + amount;
  const int held = static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
  store.set_int(key, held);
  return held;
}

}  // namespace game
