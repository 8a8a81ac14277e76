#include "app/autoplay_bot.h"

#include <map>
#include <vector>

#include "app/console.h"
#include "engine/engine.h"
#include "engine/ui/key_names.h"
#include "engine/ui/widgets.h"
#include "game/fight/fight_state.h"
#include "game/fight/scriptManager.h"
#include "game/save/progress_keys.h"
#include "game/versus/PlayerTwo.h"

namespace app::bot {

using game::FightState;
using game::scriptManager;

namespace {

// One of robot A's controls, by the operations its button is bound to. A control
// without a button (a scene built without one) is called directly.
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

}  // namespace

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

namespace {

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
  // As the console's `call`: an input of the run, so a replay makes it again.
  void call(const char* owner, const char* op) {
    if (!scene_.find_component(owner)) return;
    const std::string why = console_.run(std::string("call ") + owner + " " + op);
    if (why != "ok") scene_.engine().log().write("autoplay: " + why);
  }

  eng::Scene& scene_;
  eng::Random& dice_;
  app::Console console_{scene_.engine()};
  std::multimap<std::string, eng::Button*> buttons_;
  std::map<std::string, Held> held_;
  std::int64_t next_finger_ = 1;
};

}  // namespace

// The bot itself: its pad, its dice and what it is in the middle of.
class Bot::Play {
 public:
  Play(eng::Scene& scene, eng::Random& random, bool passive) : pad_(scene, random), random_(random), passive_(passive) {}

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

Bot::Bot(eng::Scene& scene, eng::Random& random, bool passive) : play_(std::make_unique<Play>(scene, random, passive)) {}
Bot::~Bot() = default;
void Bot::act(eng::PrefStore& prefs) { play_->act(prefs); }
void Bot::stop() { play_->stop(); }

namespace {

constexpr Control kP2Punch{"P2Punch", nullptr, "PlayerTwo"};
constexpr Control kP2Kick{"P2Kick", nullptr, "PlayerTwo"};
constexpr Control kP2InvertedKick{"P2InvertedKick", nullptr, "PlayerTwo"};
constexpr Control kP2LegSweep{"P2LegSweep", nullptr, "PlayerTwo"};
constexpr Control kP2Forward{"P2ForwardDown", "P2ForwardUp", "PlayerTwo"};
constexpr Control kP2Back{"P2BackDown", "P2BackUp", "PlayerTwo"};

}  // namespace

class PlayerTwoBot::Play {
 public:
  Play(eng::Scene& scene, eng::Random& random)
      : pad_(scene, random), random_(random), player_(scene.find_component<game::versus::PlayerTwo>()) {}

  void act() {
    pad_.tick();
    if (breath_ > 0) --breath_;
    if (!player_ || FightState::isWin || FightState::isLose) return pad_.release_all();
    if (backing_off_ > 0) {
      if (--backing_off_ == 0) pad_.release(kP2Back);
      return;
    }
    const float dis = FightState::disAB;
    if (dis > kCloseInAbove)
      pad_.hold(kP2Forward);
    else
      pad_.release(kP2Forward);
    if (breath_ > 0 || !player_->attack_taken()) return;
    // Robot B's punches reach from its punching band, its leg attacks from further.
    if (dis < kPunchBelow)
      pad_.hold(chance(0.6) ? kP2Punch : kP2InvertedKick);
    else if (dis <= kLegsWithin)
      pad_.hold(chance(0.5) ? kP2Kick : kP2LegSweep);
    else
      return;
    breath_ = static_cast<int>(random_.range_float(kBreathMin, kBreathMax));
    if (chance(kBackOffChance)) {
      backing_off_ = kBackOffFrames;
      pad_.release(kP2Forward);
      pad_.hold(kP2Back);
    }
  }
  void stop() { pad_.release_all(); }

 private:
  static constexpr float kCloseInAbove = 3.25f;
  static constexpr float kPunchBelow = 3.3f;
  static constexpr float kLegsWithin = 4.1f;
  static constexpr float kBreathMin = 30.0f, kBreathMax = 140.0f;  // frames between blows
  static constexpr int kBackOffFrames = 24;
  static constexpr double kBackOffChance = 0.06;
  bool chance(double p) { return random_.range_float(0.0f, 1.0f) < p; }

  Pad pad_;
  eng::Random& random_;
  const game::versus::PlayerTwo* player_;
  int breath_ = 0;
  int backing_off_ = 0;
};

PlayerTwoBot::PlayerTwoBot(eng::Scene& scene, eng::Random& random) : play_(std::make_unique<Play>(scene, random)) {}
PlayerTwoBot::~PlayerTwoBot() = default;
void PlayerTwoBot::act() { play_->act(); }
void PlayerTwoBot::stop() { play_->stop(); }

}  // namespace app::bot
