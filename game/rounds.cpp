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

// The opponents: what they cost and which flag unlocks them.
constexpr std::array<OpponentEntry, 3> kOpponents{{
    // who, name, id, unlock key, price, first scene
    {O::Optimus, "OPTIMUS", "Optimus", nullptr, 0, 3},
    {O::SW, "SW", "SW", keys::ActiveSW, 6000, 6},
    {O::Mirage, "MIRAGE", "Mirage", keys::ActiveMirage, 24000, 10},
}};

constexpr bool first_scenes_match() {
  for (const OpponentEntry& o : kOpponents) {
    int first = 0;
    for (const Round& r : kRounds)
      if (r.opponent == o.who && first == 0) first = r.scene;
    if (first != o.first_scene || static_cast<int>(o.who) != &o - kOpponents.data()) return false;
  }
  return true;
}
static_assert(first_scenes_match(), "an opponent's first scene is the scene of its first round, in enum order");

}  // namespace

std::span<const Round> rounds() { return kRounds; }

std::span<const OpponentEntry> opponents() { return kOpponents; }

const OpponentEntry& opponent_entry(Opponent who) { return kOpponents[static_cast<std::size_t>(who)]; }

const OpponentEntry* locked_opponent(int scene) {
  const Round* round = round_at(scene);
  if (!round) return nullptr;
  const OpponentEntry& o = opponent_entry(round->opponent);
  return o.unlock_key ? &o : nullptr;
}

std::string unlock_text(const OpponentEntry& o) {
  return std::string(o.name) + " IS LOCKED!\nUNLOCK HIM FOR " + std::to_string(o.price) + "$ TO FIGHT ROUND " +
         std::to_string(round_number(o.first_scene));
}

std::string unlock_offer(const OpponentEntry& o) {
  return "HEY CHAMP ! PAY UP " + std::to_string(o.price) + "$ TO UNLOCK";
}

std::string video_label(const char* watch) { return std::string(watch) + " +" + std::to_string(kVideoReward) + "$"; }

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
