#include "app/monkey.h"

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "game/menus/progress_keys.h"
#include "game/scenes/builders.h"

namespace app {

namespace {

struct Range {
  const char* key;
  int lo, hi;
};
// The ranges the rules of the game keep every key in.
constexpr Range kRanges[] = {
    {game::keys::LevelCashPref, 0, 2147483647}, {game::keys::FlipKicks, 0, 2147483647},
    {game::keys::LegSweeps, 0, 2147483647},     {game::keys::SuperPunches, 0, 2147483647},
    {game::keys::SuperKicks, 0, 2147483647},    {game::keys::ActiveSW, 0, 1},
    {game::keys::ActiveMirage, 0, 1},           {game::keys::once, 0, 1},
    {game::keys::Once, 0, 1},                   {game::keys::UOR, 0, 3},
    {game::keys::USWR, 0, 4},                   {game::keys::UMR, 0, 3},
};

const char* const kStrings[] = {"https://ringbots.example/car", "http://ringbots.example/rate", "file:///etc/passwd",
                                "", "not an address"};

void random_press(eng::Engine& engine, eng::Random& dice) {
  std::vector<eng::Button*> live;
  for (eng::Component* c : engine.scene()->components())
    if (auto* b = dynamic_cast<eng::Button*>(c); b && b->live()) live.push_back(b);
  if (live.empty()) return;
  eng::Button* b = live[static_cast<std::size_t>(dice.range_int(0, static_cast<int>(live.size())))];
  const eng::Component* pressed = b;
  b->press();
  // Sometimes hold it over a few frames, as a thumb would.
  for (int i = dice.range_int(0, 3); i > 0; --i) engine.frame(1.0 / 60.0);
  // A press that changed the scene took its button with the old one, and a component
  // of the new scene may sit at its old address: release only a live button found there.
  const auto& now = engine.scene()->components();
  const auto it = std::find(now.begin(), now.end(), pressed);
  if (auto* held = it != now.end() ? dynamic_cast<eng::Button*>(*it) : nullptr) held->release();
}

void random_operation(eng::Engine& engine, eng::Random& dice) {
  std::vector<std::pair<eng::Component*, const eng::Operation*>> ops;
  for (eng::Component* c : engine.scene()->components())
    for (const auto& o : c->operations().all()) ops.emplace_back(c, &o);
  if (ops.empty()) return;
  auto [target, o] = ops[static_cast<std::size_t>(dice.range_int(0, static_cast<int>(ops.size())))];
  eng::OpArg arg;
  if (o->kind == eng::ArgKind::Int) arg = dice.range_int(-1, 14);
  if (o->kind == eng::ArgKind::String) arg = std::string(kStrings[dice.range_int(0, 5)]);
  eng::invoke(*target, o->name, arg);
}

}  // namespace

std::string check_invariants(eng::Engine& engine) {
  for (const Range& r : kRanges) {
    const int v = engine.prefs().get_int(r.key);
    if (v < r.lo || v > r.hi)
      return std::string(r.key) + " is " + std::to_string(v) + ", outside " + std::to_string(r.lo) + " to " +
             std::to_string(r.hi);
  }
  const int scene = engine.active_scene_number();
  if (scene < game::scenes::kMainMenu || scene > game::scenes::kChampion) return "active scene is " + std::to_string(scene);
  return {};
}

MonkeyResult run_monkey(eng::Engine& engine, long long actions, std::uint64_t seed) {
  eng::Random dice(seed);
  MonkeyResult result;
  const long long per_scene = std::max<long long>(1, actions / engine.scene_count());
  for (long long i = 0; i < actions; ++i) {
    // Visit every scene in turn, whatever the random actions led to in between.
    if (i % per_scene == 0) {
      engine.load_now(static_cast<int>((i / per_scene) % engine.scene_count()));
      ++result.scenes_visited;
    }
    engine.ads().set_headless_outcome(dice.range_int(0, 2) == 1);
    switch (dice.range_int(0, 4)) {
      case 0:
      case 1:
        random_press(engine, dice);
        break;
      case 2:
        random_operation(engine, dice);
        break;
      default:
        for (int f = dice.range_int(1, 30); f > 0; --f) engine.frame(dice.range_float(0.0f, 0.1f));
    }
    engine.frame(1.0 / 60.0);  // let requested scene loads and rewarded videos happen
    engine.app().cancel_quit();
    result.actions = i + 1;
    result.broken = check_invariants(engine);
    if (!result.broken.empty()) {
      result.broken = "after action " + std::to_string(i + 1) + ": " + result.broken;
      break;
    }
  }
  return result;
}

}  // namespace app
