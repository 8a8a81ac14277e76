#include "game/replay/RoundTape.h"

#include <charconv>

#include "engine/compat/charconv.h"
#include "engine/services/static_value.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "game/fight/fight_state.h"
#include "game/replay/ReplayControls.h"
#include "game/replay/state_hash.h"
#include "game/rounds.h"
#include "game/save/progress_keys.h"
#include "game/settings/settings.h"
#include "game/shared/screen_widgets.h"

namespace game::replay {

namespace {

constexpr const char* kControlTag = "ReplayControl";

template <class T>
T read_number(std::string_view text) {
  T v{};
  eng::compat::from_chars_number(text.data(), text.data() + text.size(), v);
  return v;
}

// The rounds of the campaign and of a versus set.
bool fight_scene(int number) {
  return (number >= scene_no::kFirstFight && number <= scene_no::kLastFight) || number == scene_no::kVersus;
}

}  // namespace

RoundTape& RoundTape::install(eng::Engine& engine) {
  auto tape = std::make_unique<RoundTape>(engine);
  RoundTape& t = *tape;
  engine.add_service(std::move(tape));
  t.loads_ = engine.before_scene_build().add([&t](int number) { t.before_build(number); });
  t.frames_ = engine.after_frame().add([&t] { t.after_frame(); });
  return t;
}

bool RoundTape::is_control(const eng::Button& button) { return button.object().tag == kControlTag; }

void RoundTape::before_build(int number) {
  if (restoring_) return restore_snapshot();
  // A replay that ended otherwise than taped kept its sandbox until its scene was left.
  if (held_on_card_) {
    held_on_card_ = false;
    close_sandbox();
  }
  // A scene loaded from outside the tape (the console's `scene`) ends the replay there.
  if (playing_ || starting_) abandon();
  if (recorder_) engine_.remove_recorder(recorder_.get());
  recorder_.reset();
  ending_ = false;
  recording_scene_ = -1;
  // A tape is of the round its scene played: loaded again, the scene plays another
  // round, and a replay of the old one (a `call` reaches WATCH REPLAY at any time)
  // would run inside the new round and on its tape.
  tape_.reset();
  tape_scene_ = -1;
  tape_videos_.clear();
  if (playing_ || !fight_scene(number)) return;
  eng::Recording start;
  start.mode = "scene";
  start.seed = 0;
  for (const char* key : keys::all) start.values.emplace_back(key, engine_.prefs().get_int(key));
  for (const auto& [name, value] : eng::names().snapshot()) start.state.push_back("static " + name + " " + value);
  const eng::Random::State dice = engine_.random().state();
  start.state.push_back("random " + std::to_string(dice.a) + " " + std::to_string(dice.b));
  start.state.push_back("time " + eng::exact(engine_.clock().game_clock()) + " " + std::to_string(engine_.clock().frame_count()) + " " +
                        eng::exact(engine_.clock().scale()));
  start.state.push_back("ads " + std::to_string(static_cast<int>(engine_.ads().showing())) + " " +
                        eng::exact(engine_.ads().seconds_left()));
  // A video asked for before the round may pay during it: its answer plays again.
  recording_videos_ = engine_.ads().waiting();
  // How a headless video ends is an input too: it decides whether the video pays.
  start.state.push_back(std::string("ads_outcome ") + (engine_.ads().headless_outcome() ? "1" : "0"));
  // The controls' keys and POWER's way decide what the taped keys and presses do.
  for (const auto& [name, value] : settings::fight_settings(engine_.prefs()))
    start.state.push_back("setting " + name + " " + value);
  // The router outlives scenes: whether the pad was in use decides what its first touch does.
  start.state.push_back("router " + std::string(engine_.router().pad_in_use() ? "1" : "0"));
  start.state.push_back("scene " + std::to_string(number));
  recorder_ = std::make_unique<eng::Recorder>(std::move(start));
  recording_scene_ = number;
  engine_.add_recorder(recorder_.get());
}

void RoundTape::restore_snapshot() {
  std::vector<std::pair<std::string, std::string>> statics, fight_settings;
  for (const std::string& line : tape_->state) {
    std::string_view rest = line;
    const std::string_view kind = eng::next_word(rest);
    if (kind == "static") {
      const std::string_view name = eng::next_word(rest);
      statics.emplace_back(std::string(name), std::string(rest));
    } else if (kind == "random") {
      const auto a = read_number<std::uint64_t>(eng::next_word(rest));
      engine_.random().set_state({a, read_number<std::uint64_t>(rest)});
    } else if (kind == "time") {
      const auto clock = read_number<double>(eng::next_word(rest));
      engine_.clock().restore(clock, read_number<std::uint64_t>(eng::next_word(rest)));
      engine_.clock().set_scale(read_number<float>(rest), "replay");
    } else if (kind == "ads") {
      const int showing = read_number<int>(eng::next_word(rest));
      engine_.ads().restore_showing(static_cast<eng::Ads::Showing>(showing), read_number<double>(rest), tape_videos_);
    } else if (kind == "ads_outcome") {
      engine_.ads().set_headless_outcome(rest == "1");
    } else if (kind == "router") {
      engine_.router().set_pad_in_use(rest == "1");
    } else if (kind == "setting") {
      const std::string_view name = eng::next_word(rest);
      fight_settings.emplace_back(std::string(name), std::string(rest));
    }
  }
  eng::names().restore(statics);
  // Into the sandbox, which the replay opened: the scene about to be built reads them.
  settings::store_fight_settings(engine_.prefs(), fight_settings);
  settings::apply(engine_);
}

void RoundTape::round_over() {
  if (recorder_ && !playing_ && engine_.active_scene_number() == recording_scene_) ending_ = true;
}

void RoundTape::after_frame() {
  if (!ending_ || !recorder_) return;
  // The tape ends with the frame in which the round ended: its panel is the last picture.
  engine_.remove_recorder(recorder_.get());
  tape_ = std::move(recorder_->recording());
  tape_->end_hash = state_hash(engine_);
  // In the log, so that a window's run can be checked against its replay.
  engine_.log().write("replay: the round is taped, ending at hash " + tape_->end_hash);
  tape_scene_ = recording_scene_;
  tape_won_ = FightState::isWin;
  tape_videos_ = std::move(recording_videos_);
  recorder_.reset();
  ending_ = false;
}

bool RoundTape::can_watch() const {
  return tape_ && !playing_ && !starting_ && engine_.active_scene_number() == tape_scene_;
}

void RoundTape::watch() {
  if (!can_watch()) return;
  // Not here: this runs inside a button of the scene that the replay loads again.
  starting_ = true;
  engine_.set_frame_driver(this);
}

void RoundTape::start() {
  starting_ = false;
  playing_ = true;
  paused_ = skipping_ = false;
  speed_ = 1.0;
  credit_ = 0.0;
  matched_.reset();
  live_ads_outcome_ = engine_.ads().headless_outcome();
  engine_.sandbox().open(tape_->values);
  playback_ = std::make_unique<eng::Playback>(tape_->events, true);
  restoring_ = true;
  engine_.router().begin_recorded();  // the replay's own load is no input of the run
  engine_.load_now(tape_scene_);
  engine_.router().end_recorded();
  restoring_ = false;
  build_controls();
  inert_fight_controls();
  engine_.router().live_only = [](const eng::Button& b) { return is_control(b); };
}

// The fight's own buttons are the tape's: drawn not ready while the replay plays.
void RoundTape::inert_fight_controls() {
  eng::Scene* scene = engine_.scene();
  if (!scene) return;
  for (eng::Widget* w : scene->widgets())
    if (auto* b = dynamic_cast<eng::Button*>(w); b && !is_control(*b))
      b->ready_when = [this, own = std::move(b->ready_when)] { return !playing_ && (!own || own()); };
}

void RoundTape::drive(double /*real_seconds: a replay runs its taped frames*/) {
  if (starting_) start();
  if (!playing_) return;
  in_drive_ = true;
  const auto run = [this](double seconds) { engine_.run_frame(seconds); };
  // False once the tape has ended or the replay was left meanwhile.
  const auto step = [&] { return playback_->step(engine_, run) && playing_; };
  if (!skipping_) {
    bool ran = false;
    if (!paused_) {
      credit_ += speed_;
      for (; credit_ >= 1.0 && playing_ && !skipping_; credit_ -= 1.0) {
        if (!step()) break;
        ran = true;
      }
    }
    if (!ran && playing_) engine_.still_frame();
  }
  // SKIP may come inside one of those frames (the window's input does): the rest of the
  // tape runs now all the same, undrawn; the observer (the window's drawing) waits for the end.
  if (skipping_ && playing_) {
    const eng::Muted quiet(engine_.frame_observers());
    while (step()) {
    }
  }
  in_drive_ = false;
  if (!playing_) {
    playback_.reset();
    return;
  }
  if (skipping_ || playback_->finished()) finish();
}

void RoundTape::finish() {
  matched_ = state_hash(engine_) == tape_->end_hash;
  const bool ended = FightState::isWin || FightState::isLose;
  engine_.log().write(*matched_ ? "replay: ended as taped, at hash " + tape_->end_hash
                                : std::string("replay: the round ended otherwise than it was taped"));
  stop(*matched_ || ended ? Sandbox::Close : Sandbox::KeepUntilLeft);
  eng::Scene* s = engine_.scene();
  if (!s) return;
  if (eng::GameObject* overlay = s->find("ReplayOverlay")) overlay->hide();
  if (!ended) hold_on_card(*s);
}

// Never a live round after a replay: should the tape not have ended the round, the
// fight stands still under the card it ended with, and nothing it does is saved.
void RoundTape::hold_on_card(eng::Scene& scene) {
  held_on_card_ = true;
  engine_.clock().set_scale(0.0f, "replay");
  if (eng::GameObject* canvas = scene.find("Canvas"))
    for (eng::Widget* w : scene.widgets())
      if (auto* b = dynamic_cast<eng::Button*>(w); b && &b->object() != canvas) {
        const eng::GameObject* panel = &b->object();
        while (panel->parent() && panel->parent() != canvas) panel = panel->parent();
        if (panel->name() != "WinPanel" && panel->name() != "DefeatPanel") b->object().hide();
      }
  if (eng::GameObject* card = scene.find_any(tape_won_ ? "WinPanel" : "DefeatPanel")) card->show();
}

void RoundTape::abandon() {
  if (playing_) engine_.log().write("replay: left before its end");
  starting_ = false;
  stop(Sandbox::Close);
}

void RoundTape::stop(Sandbox sandbox) {
  // The tape's own video outcomes were the replay's; the player's stand again.
  if (playing_) engine_.ads().set_headless_outcome(live_ads_outcome_);
  playing_ = false;
  if (!in_drive_) playback_.reset();  // else drive() is still stepping it, and lets go itself
  engine_.router().live_only = nullptr;
  engine_.release_frame_driver(this);
  if (sandbox == Sandbox::Close) close_sandbox();
}

// The save is the save again, and its settings are in effect again.
void RoundTape::close_sandbox() {
  engine_.sandbox().close();
  settings::apply(engine_);
}

void RoundTape::build_controls() {
  eng::Scene* scene = engine_.scene();
  eng::GameObject* canvas = scene ? scene->find("Canvas") : nullptr;
  if (!canvas) return;
  eng::GameObject& overlay = scene->create("ReplayOverlay", canvas);
  auto& controls = overlay.add<ReplayControls>();
  // Down the left edge, under robot A's name: clear of the robots, of the fight's
  // banner between them and of every fight control.
  constexpr glm::vec2 kTopLeft{0.0f, 0.0f};
  auto& tag = add_widget<eng::Text>(*scene, overlay, "ReplayTag", kTopLeft, {200.0f, 215.0f}, {330.0f, 90.0f},
                                            {0.95f, 0.2f, 0.2f, 1.0f});
  tag.text = "REPLAY";
  tag.font_size = 64.0f;
  tag.align = eng::Text::Align::Center;
  struct Spec {
    const char* name;
    const char* label;
    const char* op;
    int arg;
  };
  constexpr Spec kButtons[] = {{"ReplayPause", "II", "ReplayPause", 0},  {"ReplayHalf", "0.5\xC3\x97", "ReplaySpeed", 50},
                               {"ReplayNormal", "1\xC3\x97", "ReplaySpeed", 100}, {"ReplayDouble", "2\xC3\x97", "ReplaySpeed", 200},
                               {"ReplaySkip", "SKIP", "ReplaySkip", 0}};
  float y = 320.0f;
  for (const Spec& s : kButtons) {
    auto& b = add_widget<eng::Button>(*scene, overlay, s.name, kTopLeft, {120.0f, y}, {150.0f, 80.0f},
                                              {0.95f, 0.95f, 0.97f, 0.95f});
    b.object().tag = kControlTag;
    b.label = s.label;
    if (s.arg)
      b.bind_press(controls, s.op, s.arg);
    else
      b.bind_press(controls, s.op);
    y += 92.0f;
  }
}

}  // namespace game::replay
