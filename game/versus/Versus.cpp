#include "game/versus/Versus.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/save/progress_keys.h"

namespace game::versus {

Opponent robot_B() {
  const int o = VersusSet::opponent;
  return o >= 0 && o < static_cast<int>(opponents().size()) ? static_cast<Opponent>(o) : Opponent::Optimus;
}

int arena_scene() { return round_at(VersusSet::arena) ? VersusSet::arena.get() : scene_no::kFirstFight; }

int best_of() {
  const int n = VersusSet::best_of;
  return n == 1 || n == 3 || n == 5 ? n : 3;
}

int rounds_to_win() { return best_of() / 2 + 1; }

int round_of_set() {
  // In 64 bits and clamped: the console may have set the score to anything.
  const long long played = static_cast<long long>(VersusSet::wins_A) + VersusSet::wins_B;
  if (set_winner() != 0) return static_cast<int>(std::clamp<long long>(played, 1, best_of()));
  return static_cast<int>(std::clamp<long long>(played + 1, 1, best_of()));
}

int set_winner() {
  if (VersusSet::wins_A >= rounds_to_win()) return 1;
  if (VersusSet::wins_B >= rounds_to_win()) return 2;
  return 0;
}

VersusSession& VersusSession::install(eng::Engine& engine) {
  auto session = std::make_unique<VersusSession>(engine);
  VersusSession& s = *session;
  engine.add_service(std::move(session));
  s.loads_ = engine.before_scene_build().add([&s](int number) { s.before_build(number); });
  return s;
}

bool VersusSession::opponent_unlocked(int opponent) const {
  if (opponent < 0 || opponent >= static_cast<int>(opponents().size())) return false;
  const OpponentEntry& o = opponents()[static_cast<std::size_t>(opponent)];
  return !o.unlock_key || engine_.prefs().get_int(o.unlock_key) != 0;
}

// A round is open once its opponent is unlocked and the rounds before it are won, as
// on the selection scene.
bool VersusSession::arena_unlocked(int scene) const {
  const Round* r = round_at(scene);
  return r && opponent_unlocked(static_cast<int>(r->opponent)) &&
         engine_.prefs().get_int(r->progress_key) >= r->progress_value - 1;
}

bool VersusSession::start(int opponent, int arena, int rounds) {
  if (!opponent_unlocked(opponent) || !arena_unlocked(arena) || (rounds != 1 && rounds != 3 && rounds != 5))
    return false;
  VersusSet::opponent = opponent;
  VersusSet::arena = arena;
  VersusSet::best_of = rounds;
  rematch();
  return true;
}

void VersusSession::rematch() {
  VersusSet::wins_A = 0;
  VersusSet::wins_B = 0;
  next_round();
}

void VersusSession::next_round() {
  engine_.ads().show_interstitial();
  engine_.request_load(scene_no::kVersus);
}

// Opened at the scene's creation rather than at its load: whatever the loads' other
// hooks do meanwhile (a replay let go of gives the save back), the set's own scene
// never writes the save. It stays sealed from round to round, with what the set wrote.
void VersusSession::seal() {
  if (engine_.sandbox().is_open()) return;
  std::vector<std::pair<std::string, int>> values;
  for (const char* key : keys::all) values.emplace_back(key, engine_.prefs().get_int(key));
  engine_.sandbox().open(values);
  sealed_ = true;
}

// Before the tape's hook, so a round loaded after the set is taped over the save.
void VersusSession::before_build(int number) {
  if (number == scene_no::kVersus || !sealed_) return;
  sealed_ = false;
  engine_.sandbox().close();
}

std::optional<int> VersusSession::lent_round_scene() const {
  if (engine_.active_scene_number() != scene_no::kVersus) return std::nullopt;
  return arena_scene();
}

}  // namespace game::versus
