#pragma once
// What a replay, training or a versus set must leave as it found it: the twelve
// progress keys and the campaign's figures.

#include <vector>

#include <gtest/gtest.h>

#include "engine/prefs/pref_store.h"
#include "game/campaign/campaign_record.h"
#include "game/save/progress_keys.h"

namespace test {

struct SavedProgress {
  std::vector<int> keys;  ///< game::keys::all, in its order
  game::campaign::Figures figures;
};

inline SavedProgress saved_progress(const eng::PrefStore& prefs) {
  SavedProgress p;
  for (const char* key : game::keys::all) p.keys.push_back(prefs.get_int(key));
  p.figures = game::campaign::read(prefs);
  return p;
}

inline void expect_same_progress(const SavedProgress& before, const eng::PrefStore& prefs) {
  const SavedProgress now = saved_progress(prefs);
  EXPECT_EQ(now.keys, before.keys);
  EXPECT_EQ(now.figures.rounds_won, before.figures.rounds_won);
  EXPECT_EQ(now.figures.cash_earned, before.figures.cash_earned);
  EXPECT_EQ(now.figures.moves_used, before.figures.moves_used);
}

}  // namespace test
