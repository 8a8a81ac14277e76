#include "app/autoplay.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <sstream>

#include "app/recording.h"
#include "app/runner.h"
#include "game/fight/fight_state.h"
#include "game/replay/state_hash.h"
#include "engine/engine.h"
#include "engine/services/named_values.h"
#include "engine/time/time.h"
#include "engine/ui/key_names.h"
#include "engine/ui/widgets.h"
#include "game/fight/scriptManager.h"
#include "game/hits/lookAt.h"
#include "game/menus/LevelManager.h"
#include "game/save/progress_keys.h"
#include "game/scenes/builders.h"

namespace app {

namespace {

using game::FightState;
using game::scriptManager;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLastFightScene = game::scene_no::kLastFight;
// Game seconds the bot looks at the panel before taking it, and waits for a scene.
constexpr double kPanelSeconds = 1.0;
constexpr double kSceneWaitSeconds = 30.0;

// One of robot A's controls, by the operations its button is bound to. The bot
// presses the scene's button the way a player does, through the engine's input
// router: a finger on the button's centre, or now and then the key its badge names.
// A control without a button (a scene built without one) is called directly.
struct Control {
  const char* down;
  const char* up;  // null: the button has no release
  const char* owner;
};

constexpr Control kPunch{"OnRightPunch", "OnRightPunchUp", "scriptManager"};
constexpr Control kKick{"KickDown", "KickUp", "scriptManager"};
constexpr Control kPower{"PowerButtonDown", "PowerButtonUp", "scriptManager"};
constexpr Control kJab{"JabCrossDown", "JabCrossUp", "scriptManager"};
constexpr Control kFlip{"flipKickDown", "flipKickUp", "scriptManager"};
constexpr Control kSweep{"LegSweepDown", "LegSweepUp", "scriptManager"};
constexpr Control kLastKick{"SuperKickDown", nullptr, "scriptManager"};
constexpr Control kForward{"OnProceedPressed", "OnProceedUp", "lookAt"};
constexpr Control kBackward{"OnRetreatPressed", "OnRetreatUp", "lookAt"};

// How often the bot takes a key rather than a finger.
constexpr double kKeyShare = 0.3;

// A finger or a key, pressed through the router: what a player's press is.
struct Touch {
  std::int64_t finger = 0;  // 0: none
  std::string key;          // empty: none
};

Touch press_like_a_player(eng::Engine& engine, eng::Button& b, eng::Random& dice, std::int64_t finger) {
  eng::InputRouter& router = engine.router();
  Touch t;
  eng::Button* took = nullptr;
  if (!b.key_hint.empty() && dice.range_float(0.0f, 1.0f) < kKeyShare) {
    t.key = eng::key_for_badge(b.key_hint);
    took = router.key_down(t.key);
  } else {
    t.finger = finger;
    took = router.pointer_down(finger, b.rect().centre());
  }
  if (took != &b)
    engine.log().write("autoplay: a press meant for " + b.object().name() + " reached " +
                       (took ? took->object().name() : std::string("nothing")));
  return t;
}

void lift(eng::Engine& engine, const Touch& t) {
  if (!t.key.empty()) engine.router().key_up(t.key);
  if (t.finger) engine.router().pointer_up(t.finger);
}

// The bot's fingers on one fight scene's controls.
class Pad {
 public:
  Pad(eng::Scene& scene, eng::Random& dice) : scene_(scene), dice_(dice) {
    for (eng::Component* c : scene.components())
      if (auto* b = dynamic_cast<eng::Button*>(c))
        for (const eng::Binding& binding : b->on_press) buttons_.emplace(binding.op, b);
  }

  /// Whether the control can be pressed now: its button is within reach, or it has none.
  bool offered(const Control& c) const {
    const eng::Button* b = button(c);
    return b ? b->live() && eng::reachable(scene_, *b) : scene_.find_component(c.owner) != nullptr;
  }
  bool held(const Control& c) const { return held_.count(c.down) != 0; }

  /// Presses and keeps the control down for `frames` frames (0: until released).
  void hold(const Control& c, int frames = 0) {
    if (held(c) || !offered(c)) return;
    eng::Button* b = button(c);
    if (!b) {
      call(c.owner, c.down);
      if (c.up) held_[c.down] = {c, frames, {}};
      return;
    }
    const Touch t = press_like_a_player(scene_.engine(), *b, dice_, next_finger_++);
    if (c.up)
      held_[c.down] = {c, frames, t};
    else
      lift(scene_.engine(), t);  // a tap: the router lets go at the next frame
  }
  // By value: `c` may be the held entry itself, which the erase below destroys.
  void release(Control c) {
    auto it = held_.find(c.down);
    if (it == held_.end()) return;
    const Touch t = it->second.touch;
    held_.erase(it);
    // A release always reaches its handler, also when the button was hidden meanwhile.
    if (button(c))
      lift(scene_.engine(), t);
    else
      call(c.owner, c.up);
  }
  void release_all() {
    while (!held_.empty()) release(held_.begin()->second.control);
  }
  /// Counts down the timed holds and lets go of those that are over.
  void tick() {
    std::vector<Control> due;
    for (auto& [name, h] : held_)
      if (h.frames > 0 && --h.frames == 0) due.push_back(h.control);
    for (const Control& c : due) release(c);
  }

 private:
  struct Held {
    Control control;
    int frames;
    Touch touch;
  };
  eng::Button* button(const Control& c) const {
    auto it = buttons_.find(c.down);
    return it == buttons_.end() ? nullptr : it->second;
  }
  void call(const char* owner, const char* op) {
    if (eng::Component* target = scene_.find_component(owner)) eng::invoke(*target, op, {});
  }

  eng::Scene& scene_;
  eng::Random& dice_;
  std::multimap<std::string, eng::Button*> buttons_;
  std::map<std::string, Held> held_;
  std::int64_t next_finger_ = 1;
};

// Plays robot A: closes in, trades punches and kicks, takes every special move the
// fight offers, and backs off now and then. Between blows it catches its breath, so
// robot B gets its turns too.
class Bot {
 public:
  Bot(eng::Scene& scene, eng::Random& random, bool passive) : pad_(scene, random), random_(random), passive_(passive) {}

  void act(eng::PrefStore& prefs) {
    pad_.tick();
    for (auto& [move, frames] : rest_)
      if (frames > 0) --frames;
    if (breath_ > 0) --breath_;
    if (FightState::isWin || FightState::isLose) return pad_.release_all();
    const float dis = FightState::disAB;
    if (backing_off_ > 0) {
      if (--backing_off_ == 0) pad_.release(kBackward);
      return;
    }
    walk(dis);
    if (passive_ || busy()) return;

    // The buttons' own gates, asked of the round controller: a press it would refuse
    // is never made.
    if (taken(kLastKick) && pad_.offered(kLastKick)) return pad_.hold(kLastKick);
    // A special move is pressed once per camera move: pressing again before the
    // camera is back would restart it and the charge would never be spent.
    if (taken(kFlip) && try_move(kFlip, kFlipRest)) return;
    if (taken(kSweep) && try_move(kSweep, kSweepRest)) return;
    if (!taken(kPunch) || breath_ > 0 || dis > kStrikeWithin) return;
    if (chance(0.3) && try_move(kJab, kJabRest)) return;
    const bool kick = chance(0.4);
    const char* charge = kick ? game::keys::SuperKicks : game::keys::SuperPunches;
    if (prefs.get_int(charge) > 0 && chance(kPowerChance)) pad_.hold(kPower, kTap);
    pad_.hold(kick ? kKick : kPunch, kTap);
    breath_ = static_cast<int>(random_.range_float(kBreathMin, kBreathMax));
    if (chance(kBackOffChance)) {
      backing_off_ = kBackOffFrames;
      pad_.release(kForward);
      pad_.hold(kBackward);
    }
  }
  void stop() { pad_.release_all(); }

 private:
  static bool taken(const Control& c) { return scriptManager::press_taken(c.down); }
  static constexpr float kCloseInAbove = 3.2f;
  static constexpr float kStrikeWithin = 3.6f;
  static constexpr int kTap = 12;  // frames a move's button stays down
  static constexpr int kFlipRest = 200;   // past the flip kick's 2.9 s camera move
  static constexpr int kSweepRest = 150;  // past the leg sweep's 2.1 s
  static constexpr int kJabRest = 60;
  static constexpr float kBreathMin = 20.0f, kBreathMax = 130.0f;  // frames between blows
  static constexpr int kBackOffFrames = 24;
  static constexpr double kBackOffChance = 0.06;
  static constexpr double kPowerChance = 0.3;
  static constexpr int kStrideFrames = 30;     // how often the bot checks it is getting closer
  static constexpr float kStride = 0.05f;      // what counts as getting closer
  static constexpr int kStuckRestFrames = 120;

  // Holds the forward step while robot B is out of reach; lets go for a while when
  // the step brings it no closer (robot B backing off, or robot A blocked).
  void walk(float dis) {
    if (stuck_ > 0) --stuck_;
    if (dis <= kCloseInAbove || stuck_ > 0) return pad_.release(kForward);
    if (!pad_.held(kForward)) {
      pad_.hold(kForward);
      stride_from_ = dis;
      stride_frames_ = 0;
    } else if (++stride_frames_ >= kStrideFrames) {
      if (stride_from_ - dis < kStride) {
        pad_.release(kForward);
        stuck_ = kStuckRestFrames;
      }
      stride_from_ = dis;
      stride_frames_ = 0;
    }
  }
  bool try_move(const Control& c, int rest) {
    int& left = rest_[c.down];
    if (left > 0 || !pad_.offered(c)) return false;
    pad_.hold(c, kTap);
    left = rest;
    return true;
  }
  bool busy() const {
    for (const Control* c : {&kPunch, &kKick, &kJab, &kFlip, &kSweep})
      if (pad_.held(*c)) return true;
    return FightState::isA_attacking;
  }
  bool chance(double p) { return random_.range_float(0.0f, 1.0f) < p; }

  Pad pad_;
  eng::Random& random_;
  bool passive_;
  int backing_off_ = 0;
  int breath_ = 0;
  int stuck_ = 0;
  int stride_frames_ = 0;
  float stride_from_ = 0.0f;
  std::map<std::string, int> rest_;  // frames until a move may be pressed again
};

// Right after a scene load: its round controller has not started yet (start-ups
// come with the next frame), or the new scene has none.
bool fresh_scene(eng::Engine& engine, int old_number) {
  eng::Scene* s = engine.scene();
  if (!s || s->number() != old_number) return true;
  auto* sm = s->find_component<scriptManager>();
  return !sm || !sm->started();
}

// A fight scene that has run its start-up: the round controller reset the outcome.
bool round_open(eng::Engine& engine) {
  eng::Scene* s = engine.scene();
  auto* sm = s ? s->find_component<scriptManager>() : nullptr;
  return sm && sm->started() && !FightState::isWin && !FightState::isLose;
}

bool unlock_panel_up(eng::Engine& engine) {
  eng::Scene* s = engine.scene();
  auto* nav = s ? s->find_component<game::LevelManager>() : nullptr;
  eng::GameObject* panel = nav ? nav->unlock_panel() : nullptr;
  return panel && panel->active();
}

// The bot's frames: each is followed by a look at the rounds.
struct Run {
  eng::Engine& engine;
  RoundWatch watch;
  std::optional<RoundResult> ended;
  void frame() {
    engine.frame(kFrame);
    if (auto r = watch.look(engine)) ended = r;
  }
  // Runs frames until `done` holds or `seconds` of game time have passed.
  template <class Done>
  bool until(double seconds, Done done) {
    const double end = engine.clock().game_clock() + seconds;
    while (!done()) {
      if (engine.clock().game_clock() >= end) return false;
      frame();
    }
    return true;
  }
};

// The button a finger could press now for `op`; null for none.
eng::Button* reachable_button(eng::Scene& scene, const char* op) {
  for (eng::Component* c : scene.components())
    if (auto* b = dynamic_cast<eng::Button*>(c); b && b->live() && eng::reachable(scene, *b))
      for (const eng::Binding& binding : b->on_press)
        if (binding.op == op) return b;
  return nullptr;
}

// The panel's button for `op`, tapped as a player would, or the round navigation's
// operation itself where the scene has no such button.
void take_panel(eng::Scene& scene, const char* op, eng::Random& dice) {
  if (eng::Button* b = reachable_button(scene, op)) {
    constexpr std::int64_t kPanelFinger = 1000;
    return lift(scene.engine(), press_like_a_player(scene.engine(), *b, dice, kPanelFinger));
  }
  if (eng::Component* nav = scene.find_component("LevelManager")) {
    const std::string why = eng::invoke(*nav, op, {});
    if (!why.empty()) scene.engine().log().write("autoplay: " + why);
  } else {
    scene.engine().log().write(std::string("autoplay: no LevelManager for ") + op);
  }
}

// The first round of a locked opponent opens under its unlock panel: the bot watches
// videos until it can pay, then buys the opponent. False when the panel stays open.
bool unlock_opponent(Run& run, eng::Scene& scene, eng::Random& dice) {
  eng::Engine& engine = run.engine;
  auto* nav = scene.find_component<game::LevelManager>();
  eng::GameObject* panel = nav ? nav->unlock_panel() : nullptr;
  if (!panel || !panel->active()) return true;
  const int price = nav->unlock_price();
  const bool paid = run.until(kSceneWaitSeconds, [&] {
    if (engine.prefs().get_int(game::keys::LevelCashPref) >= price) return true;
    take_panel(scene, "L4WatchVidL8", dice);
    return false;
  });
  if (paid)
    for (const char* buy : {"BuyRoboBoxer", "UnlockMirageRoboBoxer"})
      if (reachable_button(scene, buy)) take_panel(scene, buy, dice);
  if (!panel->active()) return true;
  engine.log().write("autoplay: the unlock panel of scene " + std::to_string(scene.number()) + " stays open");
  return false;
}

}  // namespace

std::string round_line(const RoundResult& r) {
  std::ostringstream line;
  line << "round " << r.round << " (scene " << r.scene << "): " << (r.win ? "win" : "defeat")
       << " health_A=" << eng::format_value(r.health_A) << " health_B=" << eng::format_value(r.health_B)
       << " award=" << r.award << " balance=" << r.balance
       << " game_time=" << eng::format_value(static_cast<float>(r.game_time)) << "s";
  if (r.timed_out) line << " (no outcome after " << kMaxRoundSeconds << " s of game time)";
  return line.str();
}

std::string summary_line(const std::vector<RoundResult>& results, int balance) {
  int won = 0, furthest = 0;
  for (const RoundResult& r : results) {
    won += r.win ? 1 : 0;
    furthest = std::max(furthest, r.scene - 2);
  }
  std::ostringstream line;
  line << "autoplay: " << results.size() << (results.size() == 1 ? " round" : " rounds") << " played, " << won
       << " won, " << results.size() - static_cast<std::size_t>(won) << " lost";
  if (furthest > 0) line << ", up to round " << furthest;
  line << "; cash " << balance << "$";
  return line.str();
}

std::optional<RoundResult> RoundWatch::look(eng::Engine& engine) {
  if (phase_ == Phase::WaitScene && fresh_scene(engine, scene_)) phase_ = Phase::WaitOpen;
  if (phase_ == Phase::WaitOpen && app::round_open(engine)) {
    phase_ = Phase::Open;
    ++round_;
    scene_ = engine.scene()->number();
    began_ = engine.clock().game_clock();
  }
  if (phase_ != Phase::Open) return std::nullopt;
  // A locked opponent's round opens under its unlock panel: its time counts from the
  // last frame the panel was up, as the player's fight only starts once it is paid.
  if (unlock_panel_up(engine)) began_ = engine.clock().game_clock();
  const bool ended = FightState::isWin || FightState::isLose;
  if (!ended && engine.clock().game_clock() - began_ < kMaxRoundSeconds) return std::nullopt;
  phase_ = Phase::WaitScene;
  RoundResult r;
  r.round = round_;
  r.scene = scene_;
  r.win = ended && FightState::isWin;
  r.timed_out = !ended;
  r.game_time = engine.clock().game_clock() - began_;
  r.health_A = FightState::health_A;
  r.health_B = game::FightState::health_B;
  auto* sm = engine.scene() ? engine.scene()->find_component<scriptManager>() : nullptr;
  r.award = r.win && sm ? sm->LevelCash : 0;
  r.balance = engine.prefs().get_int(game::keys::LevelCashPref);
  return r;
}

std::vector<RoundResult> autoplay(eng::Engine& engine, const AutoplayPlan& plan, std::ostream& out) {
  std::vector<RoundResult> results;
  eng::Random random(plan.seed ^ 0x5eedb07ULL);  // the bot's own dice leave the game's alone
  const int rounds = plan.rounds.value_or(kDefaultRounds);
  if (!engine.load_now(plan.from_scene)) return results;
  Run run{engine, {}, {}};
  run.watch.look(engine);

  for (int round = 1; round <= rounds; ++round) {
    if (!run.until(kSceneWaitSeconds, [&] { return run.watch.round_open(); })) {
      engine.log().write("autoplay: no fight opened in scene " + std::to_string(engine.active_scene_number()));
      break;
    }
    eng::Scene& scene = *engine.scene();
    if (!unlock_opponent(run, scene, random)) break;
    Bot bot(scene, random, plan.passive);
    while (!run.ended) {
      bot.act(engine.prefs());
      run.frame();
    }
    bot.stop();
    const RoundResult r = *std::exchange(run.ended, std::nullopt);
    out << round_line(r) << std::endl;
    results.push_back(r);
    if (r.win && r.scene == kLastFightScene && !plan.rounds) break;
    if (round == rounds) break;

    run.until(kPanelSeconds, [] { return false; });
    // Past the last round there is no next one: the bot plays it again.
    take_panel(scene, r.win && r.scene != kLastFightScene ? "nextLevel" : "replay", random);
    if (!run.until(kSceneWaitSeconds, [&] { return fresh_scene(engine, r.scene); })) {
      engine.log().write("autoplay: the round navigation opened no scene");
      break;
    }
  }
  return results;
}

int run_autoplay(const Options& options) {
  auto engine = make_engine(options, true);
  AutoplayPlan plan;
  plan.from_scene = options.from_scene.value_or(plan.from_scene);
  plan.rounds = options.rounds;
  plan.seed = options.seed;
  auto recorder = start_recording(*engine, options, "autoplay");
  const auto results = autoplay(*engine, plan, std::cout);
  std::cout << summary_line(results, engine->prefs().get_int(game::keys::LevelCashPref)) << std::endl;
  int status = 0;
  if (options.record) {
    // The line a replay of this run ends with.
    std::cout << "hash " << game::replay::state_hash(*engine) << std::endl;
    if (!finish_recording(*engine, recorder, *options.record)) status = 1;
  }
  return finish_saves(*engine, status);
}

}  // namespace app
