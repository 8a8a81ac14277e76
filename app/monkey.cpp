#include "app/monkey.h"

#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/ui/key_names.h"
#include "engine/ui/widgets.h"
#include "game/save/progress_keys.h"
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

// A player's random press, through the engine's input router: a finger on a shown
// button's centre or on any point (the bars beside the canvas too), a key (a shown
// badge's, or one of the keys every screen answers), or a gamepad button. Held a
// few frames now and then, as a thumb would; a press that changed the scene leaves
// nothing held, since the router forgets the old scene's buttons.
void random_press(eng::Engine& engine, eng::Random& dice) {
  constexpr std::int64_t kFinger = 7;
  constexpr int kPadButtons = static_cast<int>(eng::PadButton::Right) + 1;
  const char* const common_keys[] = {"Return", "Keypad Enter", "Space", "Escape", "Left", "Right", "Backspace"};
  std::vector<eng::Button*> live;
  for (eng::Widget* w : engine.scene()->widgets())
    if (auto* b = dynamic_cast<eng::Button*>(w); b && b->live()) live.push_back(b);
  auto pick = [&dice](std::size_t n) { return static_cast<std::size_t>(dice.range_int(0, static_cast<int>(n))); };
  auto hold = [&] {
    for (int i = dice.range_int(0, 3); i > 0; --i) engine.frame(1.0 / 60.0);
  };

  eng::InputRouter& router = engine.router();
  switch (dice.range_int(0, 4)) {
    case 0:
      if (!live.empty()) {
        router.pointer_down(kFinger, live[pick(live.size())]->rect().centre());
        hold();
        router.pointer_up(kFinger);
        break;
      }
      [[fallthrough]];
    case 1:
      router.pointer_down(kFinger, {dice.range_float(-100.0f, 2020.0f), dice.range_float(-100.0f, 1180.0f)});
      hold();
      router.pointer_up(kFinger);
      break;
    case 2: {
      std::vector<std::string> keys(std::begin(common_keys), std::end(common_keys));
      for (const eng::Button* b : live)
        if (!b->key_hint.empty()) keys.push_back(eng::key_for_badge(b->key_hint));
      const std::string key = keys[pick(keys.size())];
      router.key_down(key);
      hold();
      router.key_up(key);
      break;
    }
    default: {
      const auto button = static_cast<eng::PadButton>(dice.range_int(0, kPadButtons));
      router.pad_down(0, button);
      hold();
      router.pad_up(0, button);
    }
  }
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
  if (scene < game::scene_no::kMainMenu || scene > game::scene_no::kChampion) return "active scene is " + std::to_string(scene);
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
