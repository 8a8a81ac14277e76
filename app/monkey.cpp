#include "app/monkey.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <span>
#include <vector>

#include "app/console.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/ui/key_names.h"
#include "engine/ui/widgets.h"
#include "game/assets/robot_controllers.h"
#include "game/assets/tags.h"
#include "game/fight/scriptManager.h"
#include "game/hits/lookAt.h"
#include "game/hits/lookatMe_B.h"
#include "game/replay/RoundTape.h"
#include "game/save/progress_keys.h"
#include "game/scenes/builders.h"
#include "game/settings/settings.h"
#include "game/training/Training.h"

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
                                "not-an-address"};

// The promises the game makes to a player, checked on every frame the monkey runs.
class Promises {
 public:
  Promises(eng::Engine& engine, Promised promised) : e_(engine), promised_(promised) {}
  const std::string& broken() const { return broken_; }

  /// One frame, and what it may not do: take health from a robot A the player cannot
  /// steer, end a replay anywhere but on its taped card.
  void frame(double dt) {
    const eng::Scene* scene = e_.scene();
    const std::string blocked = fight_live() ? blocker() : std::string();
    const float health = game::scriptManager::health_A;
    game::replay::RoundTape* tape = game::replay::RoundTape::of(e_);
    const bool replaying = tape && tape->playing();
    e_.frame(dt);
    if (e_.scene() != scene) return;
    if (!blocked.empty() && game::scriptManager::health_A < health)
      fail("robot A lost " + std::to_string(health - game::scriptManager::health_A) + " health under " + blocked +
           " in scene " + std::to_string(e_.active_scene_number()));
    if (promised_.replays_end_as_taped && replaying && !tape->playing()) {
      const auto matched = tape->last_replay_matched();
      if (matched && !*matched) fail("a replay ended otherwise than taped");
      if (!game::scriptManager::isWin && !game::scriptManager::isLose && e_.clock().scale() > 0.0f)
        fail("a replay handed a live round over");
    }
  }

  /// A press that asked to leave (the loading cover shown, or a quit) is done within
  /// 3 s of real time once the ads it showed are gone.
  void leaving_completes() {
    // A scene that quit stays up here only because the monkey takes quits back.
    if (e_.app().quit_requested()) quit_scene_ = e_.scene();
    if (!loading_shown() || e_.scene() == quit_scene_) return;
    const eng::Scene* scene = e_.scene();
    for (int f = 0; f < 60 * 60 && e_.ads().showing() != eng::Ads::Showing::Nothing && e_.scene() == scene; ++f)
      frame(1.0 / 60.0);
    for (int f = 0; f < 3 * 60 && e_.scene() == scene && !e_.app().quit_requested(); ++f) frame(1.0 / 60.0);
    if (e_.app().quit_requested()) quit_scene_ = e_.scene();
    if (e_.scene() == scene && !e_.app().quit_requested() && loading_shown())
      fail("the loading cover stood 3 s in scene " + std::to_string(e_.active_scene_number()));
  }

  /// A robot A that does nothing takes a blow within 5 s; one that only holds a step
  /// button, within 20 s (unless the round ends, a panel opens or the scene goes, or a
  /// nearly beaten robot B stands in punching range, where it throws none). In a
  /// versus set robot B strikes only for player 2: with both players' hands off, once a
  /// blow already on its way is over, robot A takes none for 5 s.
  void robot_B_comes(Console& console, bool hold_step, bool back) {
    // A game stopped by an operation no button runs (a bare Pause) is no player's.
    if (!promised_.robot_B_comes || !fight_live() || input_blocked() || e_.clock().scale() <= 0.0f || car_out() ||
        finishing())
      return;
    const char* step = back ? "Retreat" : "Proceed";
    // Doing nothing: both players' fight controls let go, whatever the monkey left held.
    for (const auto block : {std::span<const game::settings::Control>(game::settings::kControls),
                             std::span<const game::settings::Control>(game::settings::kPlayerTwoControls)})
      for (const game::settings::Control& c : block) console.run(std::string("release ") + c.object);
    if (hold_step) console.run(std::string("press ") + step);
    const eng::Scene* scene = e_.scene();
    const bool versus = e_.active_scene_number() == game::scene_no::kVersus;
    if (versus)
      for (int f = 0; f < 3 * 60 && e_.scene() == scene; ++f) frame(1.0 / 60.0);
    // The wait starts once robot A's own move is over: a flip kick under way is no robot
    // A doing nothing yet.
    for (int f = 0; f < 10 * 60 && e_.scene() == scene && robot_A_attacking(); ++f) frame(1.0 / 60.0);
    if (e_.scene() != scene || !fight_live() || input_blocked() || e_.clock().scale() <= 0.0f) {
      if (e_.scene() == scene && hold_step) console.run(std::string("release ") + step);
      return;
    }
    const float health = game::scriptManager::health_A;
    const int frames = (hold_step && !versus ? 20 : 5) * 60;
    bool over = false, struck = false;
    for (int f = 0; f < frames && !over && !struck; ++f) {
      frame(1.0 / 60.0);
      over = e_.scene() != scene || !fight_live() || input_blocked() || e_.clock().scale() <= 0.0f;
      struck = game::scriptManager::health_A < health;
    }
    if (e_.scene() == scene && hold_step) console.run(std::string("release ") + step);
    if (versus && struck && !over)
      fail("robot B struck robot A in the versus scene with player 2's hands off (" + where(game::tags::Robo_ACol) +
           "; " + where(game::tags::Robo_BCol) + ")");
    if (!versus && !struck && !over)
      fail(std::string("robot A ") + (hold_step ? "held a step" : "stood still") + " untouched in scene " +
           std::to_string(e_.active_scene_number()) + " at distance " + std::to_string(game::scriptManager::disAB) +
           ", robot B's health " + std::to_string(game::lookatMe_B::health_B.get()) +
           " (" + where(game::tags::Robo_ACol) + "; " + where(game::tags::Robo_BCol) + ")");
  }

  /// A tap at the centre of a shown button that nothing covers reaches that button.
  void tap_answers(eng::Button& b) {
    const eng::Scene* scene = e_.scene();
    if (!scene || e_.ads().showing() != eng::Ads::Showing::Nothing || e_.router().live_only) return;
    if (!b.live() || !eng::reachable(*scene, b)) return;
    eng::Button* got = e_.router().pointer_down(7, b.rect().centre());
    if (got != &b) fail("a tap at the centre of " + b.object().name() + " missed it");
  }

  void fail(std::string why) {
    if (broken_.empty()) broken_ = std::move(why);
  }

 private:
  bool fight_live() const {
    // A round being fought: the campaign's or a versus set's.
    const int n = e_.active_scene_number();
    if ((n < game::scene_no::kFirstFight || n > game::scene_no::kLastFight) && n != game::scene_no::kVersus)
      return false;
    if (const auto* t = game::training::TrainingSession::of(e_); t && t->active()) return false;
    if (game::replay::RoundTape* tape = game::replay::RoundTape::of(e_); tape && tape->playing()) return false;
    return game::scriptManager::health_A > 0.0f && game::lookatMe_B::health_B > 0.0f && !game::scriptManager::isWin &&
           !game::scriptManager::isLose;
  }
  bool robot_A_attacking() const {
    const eng::GameObject* a = e_.scene()->find_with_tag(game::tags::Robo_ACol);
    const auto* anim = a ? a->get<eng::Animator>() : nullptr;
    if (!anim) return false;
    const std::string now = anim->current_state_name();
    for (const char* move : game::assets::kRobotAAttackStates)
      if (now == std::string("Base Layer.") + move) return true;
    return false;
  }
  // Robot B at 20 health or less throws no punch, and its legs reach only from 3.3 out:
  // standing nearer, it waits for the last kick that robot A is offered.
  bool finishing() const { return game::lookatMe_B::health_B <= 20.0f && game::scriptManager::disAB < 3.3f; }
  // Robot A turned into the car is doing something: robot B walking in meets the car,
  // which rams it again, until it turns back.
  bool car_out() const {
    const eng::GameObject* car = e_.scene()->find_any("robottocar");
    return car && car->active();
  }
  // An ad, or a panel's veil other than the round's end cards.
  bool input_blocked() const { return !blocker().empty(); }
  // What blocks the player's input: "an ad", the veil's object, or nothing.
  std::string blocker() const {
    if (e_.ads().showing() != eng::Ads::Showing::Nothing) return "an ad";
    for (const eng::Widget* w : e_.scene()->widgets())
      if (w->blocks_pointer && w->live() && w->object().name() != "WinPanel" && w->object().name() != "DefeatPanel")
        return w->object().name();
    return {};
  }
  // A robot's state and place on the floor, for the line that names a broken promise.
  std::string where(const char* tag) const {
    const eng::GameObject* o = e_.scene()->find_with_tag(tag);
    if (!o) return std::string(tag) + " missing";
    const auto* anim = o->get<eng::Animator>();
    char at[48];
    std::snprintf(at, sizeof at, " at %.2f %.2f", o->position().x, o->position().z);
    return std::string(tag) + " " + (anim ? anim->current_state_name() : "without a controller") + at;
  }
  bool loading_shown() const {
    if (!e_.scene()) return false;
    for (const char* name : {"loading", "LoadingImage", "loadingImage"})
      if (const eng::GameObject* o = e_.scene()->find_any(name); o && o->active()) return true;
    return false;
  }

  eng::Engine& e_;
  Promised promised_;
  std::string broken_;
  const eng::Scene* quit_scene_ = nullptr;
};

// A player's random press, through the engine's input router: a finger on a shown
// button's centre or on any point (the bars beside the canvas too), a key (a shown
// badge's, or one of the keys every screen answers), or a button of one of two
// gamepads. Held a few frames now and then, as a thumb would; a press that changed
// the scene leaves nothing held, since the router forgets the old scene's buttons. It
// comes between two frames (the console, the bots) or inside the next one (the
// window, the page).
void random_press(eng::Engine& engine, eng::Random& dice, Promises& promises) {
  constexpr std::int64_t kFinger = 7;
  constexpr int kPadButtons = static_cast<int>(eng::PadButton::Right) + 1;
  const char* const common_keys[] = {"Return", "Keypad Enter", "Space", "Escape", "Left", "Right", "Backspace"};
  std::vector<eng::Button*> live;
  for (eng::Widget* w : engine.scene()->widgets())
    if (auto* b = dynamic_cast<eng::Button*>(w); b && b->live()) live.push_back(b);
  auto pick = [&dice](std::size_t n) { return static_cast<std::size_t>(dice.range_int(0, static_cast<int>(n))); };
  auto hold = [&] {
    for (int i = dice.range_int(0, 3); i > 0; --i) promises.frame(1.0 / 60.0);
  };

  // Half the presses come as the window's and the page's do: inside the next frame.
  const bool in_frame = dice.range_int(0, 2) == 1;
  auto send = [&engine, in_frame](std::function<void(eng::InputRouter&)> input) {
    if (in_frame)
      engine.post([&engine, input = std::move(input)] { input(engine.router()); });
    else
      input(engine.router());
  };
  switch (dice.range_int(0, 4)) {
    case 0:
      if (!live.empty()) {
        eng::Button* b = live[pick(live.size())];
        if (eng::reachable(*engine.scene(), *b) && engine.ads().showing() == eng::Ads::Showing::Nothing &&
            !engine.router().live_only)
          promises.tap_answers(*b);
        else
          send([at = b->rect().centre()](eng::InputRouter& r) { r.pointer_down(kFinger, at); });
        hold();
        send([](eng::InputRouter& r) { r.pointer_up(kFinger); });
        break;
      }
      [[fallthrough]];
    case 1: {
      const glm::vec2 at{dice.range_float(-100.0f, 2020.0f), dice.range_float(-100.0f, 1180.0f)};
      send([at](eng::InputRouter& r) { r.pointer_down(kFinger, at); });
      hold();
      send([](eng::InputRouter& r) { r.pointer_up(kFinger); });
      break;
    }
    case 2: {
      std::vector<std::string> keys(std::begin(common_keys), std::end(common_keys));
      for (const eng::Button* b : live)
        if (!b->key_hint.empty()) keys.push_back(eng::key_for_badge(b->key_hint));
      const std::string key = keys[pick(keys.size())];
      send([key](eng::InputRouter& r) { r.key_down(key); });
      hold();
      send([key](eng::InputRouter& r) { r.key_up(key); });
      break;
    }
    default: {
      // Two pads: in a fight for two the second one takes player 2's seat.
      const int pad = dice.range_int(0, 2);
      const auto button = static_cast<eng::PadButton>(dice.range_int(0, kPadButtons));
      send([pad, button](eng::InputRouter& r) { r.pad_down(pad, button); });
      hold();
      send([pad, button](eng::InputRouter& r) { r.pad_up(pad, button); });
    }
  }
}

// Through the console's `call`, an input of the run: a round's tape holds it, so its
// replay runs it again.
void random_operation(eng::Engine& engine, eng::Random& dice, Console& console) {
  std::vector<std::pair<eng::Component*, const eng::Operation*>> ops;
  for (eng::Component* c : engine.scene()->components())
    for (const auto& o : c->operations().all()) ops.emplace_back(c, &o);
  if (ops.empty()) return;
  auto [target, o] = ops[static_cast<std::size_t>(dice.range_int(0, static_cast<int>(ops.size())))];
  std::string line = "call " + std::string(target->class_name()) + " " + o->name;
  // Appended with the blank apart: g++ 12 misreads `" " + std::string` here (-Wrestrict).
  if (o->kind == eng::ArgKind::Int) line.append(" ").append(std::to_string(dice.range_int(-1, 14)));
  if (o->kind == eng::ArgKind::String) line.append(" ").append(kStrings[dice.range_int(0, 4)]);
  console.run(line);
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
  if (scene < game::scene_no::kMainMenu || scene > game::scene_no::kVersus) return "active scene is " + std::to_string(scene);
  return {};
}

MonkeyResult run_monkey(eng::Engine& engine, long long actions, std::uint64_t seed, Promised promised) {
  eng::Random dice(seed);
  MonkeyResult result;
  Promises promises(engine, promised);
  // Its commands are inputs of the run, taped like a player's presses.
  Console console(engine);
  // Half the seeds see the window's overlay ads, which hold the game while they show.
  if (seed % 2 == 0) engine.ads().set_mode(eng::Ads::Mode::Overlay);
  const long long per_scene = std::max<long long>(1, actions / engine.scene_count());
  for (long long i = 0; i < actions; ++i) {
    // Visit every scene in turn, whatever the random actions led to in between.
    if (i % per_scene == 0) {
      engine.load_now(static_cast<int>((i / per_scene) % engine.scene_count()));
      ++result.scenes_visited;
    }
    console.run(dice.range_int(0, 2) == 1 ? "ads rewarded completed" : "ads rewarded closed");
    switch (dice.range_int(0, 5)) {
      case 0:
      case 1:
        random_press(engine, dice, promises);
        break;
      case 2:
        random_operation(engine, dice, console);
        break;
      case 3:
        // Now and then the player lets go and waits: robot B must come.
        if (dice.range_int(0, 8) == 0) promises.robot_B_comes(console, dice.range_int(0, 2) == 1, dice.range_int(0, 2) == 1);
        // Or the round ends at once, so that its cards and its replay get pressed too.
        else if (dice.range_int(0, 6) == 0)
          console.run(dice.range_int(0, 2) ? "set lookatMe_B.health_B 0" : "set scriptManager.health_A 0");
        break;
      default:
        for (int f = dice.range_int(1, 30); f > 0; --f) promises.frame(dice.range_float(0.0f, 0.1f));
    }
    promises.frame(1.0 / 60.0);  // let requested scene loads and rewarded videos happen
    promises.leaving_completes();
    engine.app().cancel_quit();
    result.actions = i + 1;
    result.broken = check_invariants(engine);
    if (result.broken.empty()) result.broken = promises.broken();
    if (!result.broken.empty()) {
      result.broken = "after action " + std::to_string(i + 1) + ": " + result.broken;
      break;
    }
  }
  return result;
}

}  // namespace app
