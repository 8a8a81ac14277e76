/*
 * Watches a running game from outside and turns each finished fight into a RoundResult, which
 * round_line and summary_line put into words. RoundWatch::look, called over and over between
 * frames, moves through three phases: waiting for a new scene, waiting for its fight to open, and
 * following the open fight to its outcome or time limit. The outcome lives in FightState's
 * statics, which outlast a scene, so the helpers check that the fight has started before those
 * flags are believed.
 */
#include "app/round_watch.h"

#include <algorithm>
#include <sstream>

#include "engine/engine.h"
#include "engine/services/named_values.h"
#include "engine/time/time.h"
#include "game/fight/fight_state.h"
#include "game/fight/scriptManager.h"
#include "game/menus/LevelManager.h"
#include "game/rounds.h"
#include "game/save/progress_keys.h"
#include "game/versus/Versus.h"

namespace app {

namespace {

using game::FightState;
using game::scriptManager;

// A fight scene that has run its start-up: the round controller reset the outcome.
bool round_open(eng::Engine& engine) {
  eng::Scene* s = engine.scene();
  auto* sm = s ? s->find_component<scriptManager>() : nullptr;
  // Before started() the flags may still hold the previous round's outcome, and a round already
  // won or lost is not open either.
  return sm && sm->started() && !FightState::isWin && !FightState::isLose;
}

bool unlock_panel_up(eng::Engine& engine) {
  eng::Scene* s = engine.scene();
  auto* nav = s ? s->find_component<game::LevelManager>() : nullptr;
  eng::GameObject* panel = nav ? nav->unlock_panel() : nullptr;
  return panel && panel->active();
}

}  // namespace

// Tells whether the scene numbered `old_number` has been left. A rematch keeps its number, so a
// reloaded scene 5 is recognised only while its scriptManager has not started; a look has to fall
// in that gap.
bool fresh_scene(eng::Engine& engine, int old_number) {
  eng::Scene* s = engine.scene();
  if (!s || s->number() != old_number) return true;
  auto* sm = s->find_component<scriptManager>();
  return !sm || !sm->started();
}

std::string round_line(const RoundResult& r) {
  const bool versus = r.scene == game::scene_no::kVersus;
  std::ostringstream line;
  line << "round " << r.round << " (scene " << r.scene << "): ";
  if (versus)
    line << (r.timed_out ? "no winner" : r.win ? "player 1 wins" : "player 2 wins");
  else
    line << (r.win ? "win" : "defeat");
  line << " health_A=" << eng::format_value(r.health_A) << " health_B=" << eng::format_value(r.health_B);
  if (versus)
    line << " score=" << r.wins_A << "-" << r.wins_B;
  else
    line << " award=" << r.award << " balance=" << r.balance;
  line << " game_time=" << eng::format_value(static_cast<float>(r.game_time)) << "s";
  // A campaign round that ran out of time has `win` false and so reads "defeat"; this ending tells
  // it from a real one.
  if (r.timed_out) line << " (no outcome after " << kMaxRoundSeconds << " s of game time)";
  return line.str();
}

// The last result alone decides the form: a versus set gives its score, anything else, an empty
// list included, the campaign totals.
std::string summary_line(const std::vector<RoundResult>& results, int balance) {
  if (!results.empty() && results.back().scene == game::scene_no::kVersus) {
    const RoundResult& last = results.back();
    // More than half of the set: 1 of 1, 2 of 3, 3 of 5.
    const int to_win = last.best_of / 2 + 1;
    std::ostringstream line;
    line << "versus: best of " << last.best_of << ", ";
    if (last.wins_A >= to_win || last.wins_B >= to_win)
      line << "player " << (last.wins_A >= to_win ? 1 : 2) << " takes the set ";
    else
      line << "no winner ";
    line << last.wins_A << "-" << last.wins_B;
    return line.str();
  }
  int won = 0, furthest = 0;
  for (const RoundResult& r : results) {
    won += r.win ? 1 : 0;
    // Scene 3 is round 1, so scene 7 gives 5. This counts rounds fought, won or not.
    furthest = std::max(furthest, r.scene - 2);
  }
  std::ostringstream line;
  // Rounds without an outcome are among the lost, since lost is simply all minus won.
  line << "autoplay: " << results.size() << (results.size() == 1 ? " round" : " rounds") << " played, " << won
       << " won, " << results.size() - static_cast<std::size_t>(won) << " lost";
  if (furthest > 0) line << ", up to round " << furthest;
  line << "; cash " << balance << "$";
  return line.str();
}

// Returns a result once per round, on the look that finds it over, and nothing otherwise. One call
// can pass through several phases.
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
  // The limit runs on the game clock from `began_`, and an outcome ends the round at once.
  if (!ended && engine.clock().game_clock() - began_ < kMaxRoundSeconds) return std::nullopt;
  // `scene_` keeps its number, so the finished scene is not taken for a new one. After a timeout
  // both flags are still false and round_open would hold, so without this wait the same round
  // would be counted again.
  phase_ = Phase::WaitScene;
  RoundResult r;
  r.round = round_;
  r.scene = scene_;
  r.win = ended && FightState::isWin;
  r.timed_out = !ended;
  r.game_time = engine.clock().game_clock() - began_;
  r.health_A = FightState::health_A;
  r.health_B = game::FightState::health_B;
  // The scene or its scriptManager may be missing by now; the award is then 0, as it is for a
  // round not won.
  auto* sm = engine.scene() ? engine.scene()->find_component<scriptManager>() : nullptr;
  r.award = r.win && sm ? sm->LevelCash : 0;
  r.balance = engine.prefs().get_int(game::keys::LevelCashPref);
  r.wins_A = game::versus::VersusSet::wins_A;
  r.wins_B = game::versus::VersusSet::wins_B;
  r.best_of = game::versus::best_of();
  return r;
}

}  // namespace app
