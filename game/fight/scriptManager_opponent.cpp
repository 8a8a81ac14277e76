// Robot B's attack routines: each holds one bool of robot B's controller, and the
// matching sound request, for the attack's hold time.
#include <string>

#include "engine/anim/animator.h"
#include "engine/services/log.h"
#include "engine/services/named_values.h"
#include "game/fight/scriptManager.h"
#include "game/menus/LevelManager.h"

namespace game {

namespace {

// From scene 10 on, robot B's kick snaps back twice as fast.
constexpr int kQuickKickFromScene = 10;
constexpr double kKickHold = 1.3;
constexpr double kQuickKickHold = 0.6;

eng::Sequence hold_attack(eng::Animator* anim, const char* param, eng::Static<bool>* sound, double hold) {
  *sound = true;
  if (anim) anim->set_bool(param, true);
  co_await eng::wait(hold);
  if (anim) anim->set_bool(param, false);
  *sound = false;
  co_await eng::next_frame();
}

}  // namespace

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
  log().write(std::string("scriptManager: robot B has no attack ") + name);
}

eng::Sequence scriptManager::LegSweep_B() { return hold_attack(Anim_B, "LegSweep_B", &PlayLegSweepSound_B, 1.0); }

eng::Sequence scriptManager::Kick_BB() {
  const double hold = LevelManager::ActiveSceneNo < kQuickKickFromScene ? kKickHold : kQuickKickHold;
  log().write(" waittt is " + eng::format_value(static_cast<float>(hold)));
  return hold_attack(Anim_B, "Kick_B", &PlayFaceKickSound_B, hold);
}

eng::Sequence scriptManager::R_Punchh_B() { return hold_attack(Anim_B, "R_Punch_B", &PlayPunchSound_B, 1.3); }

eng::Sequence scriptManager::superInvertedKick_B() {
  return hold_attack(Anim_B, "superInvertedKick_B", &PlayInvertedKickSound_B, 0.8);
}

}  // namespace game
