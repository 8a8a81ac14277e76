// Robot B's attack routines: each holds one bool of robot B's controller, and the
// matching sound request, for the attack's hold time.
#include <string>

#include "engine/anim/hold.h"
#include "engine/services/log.h"
#include "engine/services/named_values.h"
#include "game/fight/scriptManager.h"
#include "game/fight/round_tiers.h"
#include "game/rounds.h"

namespace game {

namespace {


}  // namespace

// Looks the attack up by name, starts its routine under that same name and returns at the first
// match. The names are this table's keys, not the controller's bools: "Kick_BB" holds "Kick_B",
// and "R_Punchh_B" holds "R_Punch_B".
void scriptManager::start_attack_B(const char* name) {
  struct Attack {
    std::string_view name;
    eng::Sequence (scriptManager::*routine)();
  };
  static const Attack attacks[] = {
      {"LegSweep_B", &scriptManager::LegSweep_B},
      {"Kick_BB", &scriptManager::Kick_BB},
      {"R_Punchh_B", &scriptManager::R_Punchh_B},
      {"superInvertedKick_B", &scriptManager::superInvertedKick_B},
  };
  for (const Attack& a : attacks)
    if (a.name == name) return start_sequence(std::string(a.name), (this->*a.routine)());
  // Reached only when no entry matched, so a misspelt name leaves a log line and starts no attack.
  log().write(std::string("scriptManager: robot B has no attack ") + name);
}

eng::Sequence scriptManager::LegSweep_B() { return eng::hold_bool(Anim_B, "LegSweep_B", 1.0, &PlayLegSweepSound_B); }

// Unlike the other three attacks, whose hold times are fixed, the kick takes its hold from the
// round nearest the tiers scene.
eng::Sequence scriptManager::Kick_BB() {
  const double hold = nearest_round(tiers_scene(engine())).kick_hold;
  // Narrowed to float for the log text only; the hold itself keeps the double.
  log().write(" waittt is " + eng::format_value(static_cast<float>(hold)));
  return eng::hold_bool(Anim_B, "Kick_B", hold, &PlayFaceKickSound_B);
}

eng::Sequence scriptManager::R_Punchh_B() { return eng::hold_bool(Anim_B, "R_Punch_B", 1.3, &PlayPunchSound_B); }

eng::Sequence scriptManager::superInvertedKick_B() {
  return eng::hold_bool(Anim_B, "superInvertedKick_B", 0.8, &PlayInvertedKickSound_B);
}

}  // namespace game
