#include "game/rounds.h"

#include <array>

#include "game/save/progress_keys.h"

namespace game {

namespace {

using O = Opponent;
// Smaller attack delays are a faster opponent; round 4 eases off after round 3 on
// purpose. The first rounds are framed closer; from scene 10 robot B's kick snaps
// back twice as fast.
constexpr std::array<Round, 10> kRounds{{
    // scene, opponent, delay, tier, key, value, logged, fov, kick hold, gift, bell, unlock gate
    {3, O::Optimus, 1.8f, 0, keys::UOR, 1, false, 60.0f, 1.3, true, true, false},
    {4, O::Optimus, 1.5f, 0, keys::UOR, 2, false, 60.0f, 1.3, false, false, false},
    {5, O::Optimus, 1.0f, 0, keys::UOR, 3, false, 80.0f, 1.3, false, false, false},
    {6, O::SW, 1.1f, 1, keys::USWR, 1, true, 80.0f, 1.3, false, false, true},
    {7, O::SW, 1.0f, 1, keys::USWR, 2, true, 80.0f, 1.3, false, false, false},
    {8, O::SW, 0.9f, 1, keys::USWR, 3, true, 80.0f, 1.3, false, false, false},
    {9, O::SW, 0.8f, 1, keys::USWR, 4, true, 80.0f, 1.3, false, false, false},
    {10, O::Mirage, 0.6f, 2, keys::UMR, 1, true, 80.0f, 0.6, false, false, true},
    {11, O::Mirage, 0.45f, 2, keys::UMR, 2, true, 80.0f, 0.6, false, false, false},
    {12, O::Mirage, 0.35f, 2, keys::UMR, 3, true, 80.0f, 0.6, false, false, false},
}};

}  // namespace

std::span<const Round> rounds() { return kRounds; }

const Round* round_at(int scene) {
  for (const Round& r : kRounds)
    if (r.scene == scene) return &r;
  return nullptr;
}

const Round& nearest_round(int scene) {
  if (scene < kRounds.front().scene) return kRounds.front();
  if (scene > kRounds.back().scene) return kRounds.back();
  return *round_at(scene);
}

}  // namespace game
