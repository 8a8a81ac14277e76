/*
 * Holds a fixed list of screen states as console scripts, with small helpers for judging the
 * buttons found there. A test takes one state as its parameter, runs the steps in order on a fresh
 * engine and then inspects the widgets on screen. The list is built once and shared read-only, so
 * no state depends on another having run. The helpers work on object names and parent links alone
 * and keep nothing between calls.
 */
#pragma once
// The scenes and states a player meets, each as the console lines that lead there:
// the every-button audit and the screen's text layout check visit the same ones.

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"

namespace test {

struct ScreenState {
  // Opens with the number of the scene the state is met in, even where the steps start elsewhere:
  // "14 versus fight" sets out from scene 0. Names must still differ once state_name has replaced
  // their punctuation, since GoogleTest refuses duplicate test names.
  const char* name;
  // Run first to last; a reply beginning with "error" fails the test's set-up. The pointers are
  // not owned, so they must point to string literals or other text that outlives the list.
  std::vector<const char*> steps;  // console lines that lead there
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside ScreenState.
// Without it a failure would print the parameter as raw bytes.
inline void PrintTo(const ScreenState& s, std::ostream* os) { *os << s.name; }

// The list is a local static, built on the first call, so another file's global may bind to it
// during start-up whatever the order of initialisation. Callers share the one list by reference.
inline const std::vector<ScreenState>& audit_states() {
  // A tap is usually followed by a frame so that its effect shows before the next step. The
  // loading rows end on the tap itself, since a further frame could carry them past the state they
  // are meant to hold. With the opponent's health at 0, the time that follows picks the stage: 1
  // second for the knock-out, 2 for the card coming, 3 for the win panel.
  static const std::vector<ScreenState> states = {
      {"0 consent, box unticked", {"scene 0", "frames 1"}},
      {"0 consent, box ticked", {"scene 0", "frames 1", "tap TickBox", "frames 1"}},
      {"0 consent, ticked, unticked, ticked",
       {"scene 0", "frames 1", "tap TickBox", "frames 1", "tap TickBox", "frames 1", "tap TickBox", "frames 1"}},
      {"0 menu", {"set pref.Once 1", "scene 0", "frames 1"}},
      {"0 quit confirmation", {"set pref.Once 1", "scene 0", "frames 1", "tap QuitButton", "frames 1"}},
      {"0 loading", {"set pref.Once 1", "scene 0", "frames 1", "tap PlayButton"}},
      {"1 player view", {"scene 1", "frames 1"}},
      {"1 Optimus", {"scene 1", "frames 1", "tap PlayerSelBtn", "frames 1"}},
      {"1 SW", {"scene 1", "frames 1", "tap PlayerSelBtn", "frames 1", "tap Nextbtn", "frames 1"}},
      {"1 Mirage",
       {"scene 1", "frames 1", "tap PlayerSelBtn", "frames 1", "tap Nextbtn", "frames 1", "tap Nextbtn", "frames 1"}},
      {"1 rounds of Optimus", {"scene 1", "frames 1", "tap PlayerSelBtn", "frames 1", "tap SelectOppBtn", "frames 1"}},
      {"1 rounds of Optimus, two won",
       {"set pref.UOR 2", "scene 1", "frames 1", "tap PlayerSelBtn", "frames 1", "tap SelectOppBtn", "frames 1"}},
      {"1 rounds of SW",
       {"set pref.ActiveSW 1", "scene 1", "frames 1", "tap PlayerSelBtn", "frames 1", "tap Nextbtn", "frames 1",
        "tap SelectOppBtn", "frames 1"}},
      {"1 rounds of Mirage",
       {"set pref.ActiveMirage 1", "scene 1", "frames 1", "tap PlayerSelBtn", "frames 1", "tap Nextbtn", "frames 1",
        "tap Nextbtn", "frames 1", "tap SelectOppBtn", "frames 1"}},
      {"1 SW locked",
       {"scene 1", "frames 1", "tap PlayerSelBtn", "frames 1", "tap Nextbtn", "frames 1", "tap SelectOppBtn",
        "frames 1"}},
      {"1 Mirage locked",
       {"scene 1", "frames 1", "tap PlayerSelBtn", "frames 1", "tap Nextbtn", "frames 1", "tap Nextbtn", "frames 1",
        "tap SelectOppBtn", "frames 1"}},
      {"1 loading",
       {"set pref.UOR 1", "scene 1", "frames 1", "tap PlayerSelBtn", "frames 1", "tap SelectOppBtn", "frames 1",
        "tap Round2"}},
      {"2 robots landing", {"scene 2", "frames 1"}},
      {"2 bell and skip", {"scene 2", "frames 1", "seconds 12"}},
      {"3 fight", {"scene 3", "frames 2"}},
      {"3 last kick offered", {"scene 3", "frames 2", "set lookatMe_B.health_B 15", "frames 3"}},
      {"3 knock-out", {"scene 3", "seconds 4", "set lookatMe_B.health_B 0", "seconds 1"}},
      {"3 knock-out, the card coming", {"scene 3", "seconds 4", "set lookatMe_B.health_B 0", "seconds 2"}},
      {"3 win panel", {"scene 3", "frames 2", "set lookatMe_B.health_B 0", "seconds 3"}},
      {"3 defeat, the fall", {"scene 3", "seconds 4", "set scriptManager.health_A 0", "seconds 1"}},
      {"3 defeat panel", {"scene 3", "frames 2", "set scriptManager.health_A 0", "seconds 3"}},
      {"3 pause panel", {"scene 3", "frames 2", "tap PauseButton", "frames 1"}},
      {"3 move shop receipt",
       {"set pref.LevelCashPref 1000", "scene 3", "frames 2", "tap PauseButton", "frames 1", "tap MoveShop",
        "frames 1"}},
      {"3 loading", {"scene 3", "frames 2", "tap PauseButton", "frames 1", "tap PauseHome"}},
      {"6 unlock panel", {"scene 6", "frames 2"}},
      {"10 unlock panel", {"scene 10", "frames 2"}},
      {"12 win panel", {"set pref.ActiveMirage 1", "scene 12", "frames 2", "set lookatMe_B.health_B 0", "seconds 3"}},
      {"0 settings", {"set pref.Once 1", "scene 0", "frames 1", "tap SettingsButton", "frames 1"}},
      {"0 settings, choosing a key",
       {"set pref.Once 1", "scene 0", "frames 1", "tap SettingsButton", "frames 1", "tap Key_kick", "frames 1"}},
      {"3 settings over the pause panel",
       {"scene 3", "frames 2", "tap PauseButton", "frames 1", "tap PauseSettings", "frames 1"}},
      {"13 champion", {"scene 13", "frames 2"}},
      {"3 replay on show",
       {"scene 3", "frames 2", "set lookatMe_B.health_B 0", "seconds 3", "tap WinWatchReplay", "frames 2"}},
      {"3 replay paused",
       {"scene 3", "frames 2", "set lookatMe_B.health_B 0", "seconds 3", "tap WinWatchReplay", "frames 2",
        "tap ReplayPause", "frames 1"}},
      {"3 training", {"scene 1", "frames 1", "tap PlayerSelBtn", "frames 1", "tap TrainingBtn", "frames 3"}},
      {"0 versus panel", {"set pref.Once 1", "scene 0", "frames 1", "tap VersusButton", "frames 1"}},
      {"0 versus panel, its longest choices",
       {"set pref.Once 1", "set pref.ActiveSW 1", "set pref.ActiveMirage 1", "set pref.UMR 2", "set Versus.opponent 2",
        "set Versus.arena 12", "set Versus.best_of 5", "scene 0", "frames 1", "tap VersusButton", "frames 1"}},
      {"14 versus fight", {"set pref.Once 1", "scene 0", "frames 1", "tap VersusButton", "frames 1", "tap VersusFight",
                           "frames 3"}},
      {"14 versus round card", {"scene 14", "frames 2", "set scriptManager.health_A 0", "seconds 3"}},
      {"14 versus score card",
       {"set Versus.wins_A 1", "scene 14", "frames 2", "set lookatMe_B.health_B 0", "seconds 3"}},
      {"14 versus pause panel", {"scene 14", "frames 2", "tap PauseButton", "frames 1"}},
      {"14 versus replay on show",
       {"scene 14", "frames 2", "set lookatMe_B.health_B 0", "seconds 3", "tap WinWatchReplay", "frames 2"}},
  };
  return states;
}

// Buttons that lie under another on purpose: the greyed OK stays shown under the
// usable one once the box is ticked, and a lock overlay covers a round not yet won.
inline bool covered_on_purpose(const std::string& under, const std::string& over) {
  // Holds one way only: the grey button lying over the green one is not excused.
  if (under == "okgraybtn" && over == "okgreenbtn") return true;
  // The bracket is part of the prefix, so only indexed names such as UOR[0] count as locks. The
  // index is not matched to the round's number, and a lock over anything but a Round button is not
  // excused.
  for (const char* lock : {"UOR[", "USWR[", "UMR["})
    if (over.rfind(lock, 0) == 0 && under.rfind("Round", 0) == 0) return true;
  return false;
}

/// Whether `o` is `holder` or lies under it.
inline bool within(const eng::GameObject* o, const eng::GameObject& holder) {
  // Climbs from the object itself towards the root and compares addresses, so a holder counts as
  // within itself, while a parent is not within its child. A null object gives false.
  for (; o; o = o->parent())
    if (o == &holder) return true;
  return false;
}

/// A test name made of the state's name.
inline std::string state_name(const ScreenState& s) {
  std::string out;
  // GoogleTest allows only letters, digits and underscores here. Each other character becomes its
  // own underscore, so "0 consent, box ticked" gives 0_consent__box_ticked. The cast is needed
  // because isalnum is undefined for negative char values.
  for (char c : std::string(s.name)) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

}  // namespace test
