#include "app/autoplay.h"

#include <iostream>

#include "app/autoplay_bot.h"
#include "app/console.h"
#include "app/recording.h"
#include "app/runner.h"
#include "engine/engine.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "game/menus/LevelManager.h"
#include "game/replay/state_hash.h"
#include "game/rounds.h"
#include "game/save/progress_keys.h"
#include "game/versus/Versus.h"

namespace app {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLastFightScene = game::scene_no::kLastFight;
// Game seconds the bot looks at the panel before taking it, and waits for a scene.
constexpr double kPanelSeconds = 1.0;
constexpr double kSceneWaitSeconds = 30.0;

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
    return bot::lift(scene.engine(), bot::press_like_a_player(scene.engine(), *b, dice, kPanelFinger));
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

// Robot A's bot against robot B's, round after round until the set is won (or a
// round ends without a winner).
std::vector<RoundResult> autoplay_versus(eng::Engine& engine, const AutoplayPlan& plan, std::ostream& out,
                                         eng::Random& random) {
  std::vector<RoundResult> results;
  namespace versus = game::versus;
  // Chosen by the console's own lines, inputs of the run that a replay makes again;
  // the bots need nothing unlocked.
  const game::Round* arena = game::round_at(plan.from_scene);
  Console console(engine);
  for (const std::string& line :
       {"set Versus.opponent " + std::to_string(static_cast<int>(arena ? arena->opponent : game::Opponent::Optimus)),
        "set Versus.arena " + std::to_string(plan.from_scene),
        "set Versus.best_of " + std::to_string(plan.rounds.value_or(3)), std::string("set Versus.wins_A 0"),
        std::string("set Versus.wins_B 0")})
    console.run(line);
  if (!engine.load_now(game::scene_no::kVersus)) return results;
  Run run{engine, {}, {}};
  run.watch.look(engine);
  for (;;) {
    if (!run.until(kSceneWaitSeconds, [&] { return run.watch.round_open(); })) {
      engine.log().write("autoplay: no versus round opened");
      break;
    }
    eng::Scene& scene = *engine.scene();
    bot::Bot one(scene, random, false);
    bot::PlayerTwoBot two(scene, random);
    while (!run.ended) {
      one.act(engine.prefs());
      two.act();
      run.frame();
    }
    one.stop();
    two.stop();
    const RoundResult r = *std::exchange(run.ended, std::nullopt);
    out << round_line(r) << std::endl;
    results.push_back(r);
    if (r.timed_out || versus::set_winner() != 0) break;
    run.until(kPanelSeconds, [] { return false; });
    take_panel(scene, "NextRound", random);
    if (!run.until(kSceneWaitSeconds, [&] { return fresh_scene(engine, r.scene); })) {
      engine.log().write("autoplay: the versus card opened no round");
      break;
    }
  }
  return results;
}

}  // namespace


std::vector<RoundResult> autoplay(eng::Engine& engine, const AutoplayPlan& plan, std::ostream& out) {
  std::vector<RoundResult> results;
  eng::Random random(plan.seed ^ 0x5eedb07ULL);  // the bot's own dice leave the game's alone
  if (plan.versus) return autoplay_versus(engine, plan, out, random);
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
    bot::Bot bot(scene, random, plan.passive);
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
  plan.versus = options.versus;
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
