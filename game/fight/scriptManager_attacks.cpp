// Robot A's attack controls: the press and release handlers of the attack buttons.
// They deal no damage; they set robot A's animation parameters, and robot B's
// receiver scores what robot A's limbs hit while the matching state plays.
#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "game/fight/fight_camera.h"
#include "game/fight/ring_marks.h"
#include "game/fight/scriptManager.h"
#include "game/save/progress_keys.h"
#include "game/settings/settings.h"

namespace game {

namespace {

// Robot A may attack while both robots stand idle, or mid-animation while a step
// button is held; the special moves that snap the robots to their marks, and the
// uppercut, wait for both to stand idle.
enum class Gate { Attack, Idle };

struct GatedPress {
  std::string_view op;
  Gate gate;
};
constexpr GatedPress kGatedPresses[] = {
    {"OnRightPunch", Gate::Attack}, {"KickDown", Gate::Attack},     {"JabCrossDown", Gate::Attack},
    {"LegSweepDown", Gate::Attack}, {"flipKickDown", Gate::Idle},   {"SuperKickDown", Gate::Idle},
    {"OnSuperCutPunch_ADown", Gate::Idle},
};

bool open(Gate gate) {
  const bool idle = scriptManager::isClick_enable;
  return gate == Gate::Idle ? idle : idle || FightState::proceed || FightState::retreat;
}

const GatedPress* gate_of(std::string_view op) {
  for (const GatedPress& g : kGatedPresses)
    if (g.op == op) return &g;
  return nullptr;
}

void play(const eng::Component& who, eng::ParticleEffect* effect, const char* field) {
  if (!who.missing(effect, field)) effect->play();
}

void place(const eng::Component& who, eng::GameObject* robot, const glm::vec3& mark, const char* field) {
  if (!who.missing(robot, field)) robot->set_position(mark);
}

// The camera jolt of a special move: up by 10 + r1 and along z by `z_base` + r2, r1
// drawn first. The draws happen even without a camera, so a seed replays the same.
void jolt_camera(const eng::Component& who, float r2_lo, float r2_hi, float z_base) {
  const float r1 = who.random().range_float(-13.0f, 20.0f);
  const float r2 = who.random().range_float(r2_lo, r2_hi);
  move_main_camera(who, {0.0f, r1 + 10.0f, r2 + z_base});
}

}  // namespace

bool scriptManager::press_taken(std::string_view op) {
  const GatedPress* g = gate_of(op);
  return !g || open(g->gate);
}

bool scriptManager::taken(std::string_view op) {
  const GatedPress* g = gate_of(op);
  if (!g || open(g->gate)) return true;
  refused(op, g->gate == Gate::Idle ? "both robots must stand idle"
                                    : "both robots must stand idle, or a step button be held");
  return false;
}

void scriptManager::refused(std::string_view op, std::string_view why) {
  log().write("scriptManager: " + std::string(op) + " refused: " + std::string(why));
}

// Held by default. As a toggle, a tap latches POWER (another tap lets it go) and the
// next punch or kick made uses it up, so a single pointer can play every move.
bool scriptManager::power_latches() const { return settings::power_toggle(prefs()); }

void scriptManager::PowerButtonDown() { isPowerCombo = power_latches() ? !isPowerCombo : true; }
void scriptManager::PowerButtonUp() {
  if (!power_latches()) isPowerCombo = false;
}
void scriptManager::power_used() {
  if (power_latches()) isPowerCombo = false;
}

void scriptManager::OnRightPunch() {
  if (missing(Anim_A, "Anim_A")) return;
  if (!taken("OnRightPunch")) {
    Anim_A->set_bool("ComboPunch", false);
    Anim_A->set_bool("punchR", false);
    return;
  }
  if (isPowerCombo && prefs().get_int(keys::SuperPunches) > 0) {
    Anim_A->set_bool("ComboPunch", true);
    play(*this, comboFire, "comboFire");
    PlaySuperPunchSound = true;
    Anim_A->set_bool("punchR", false);
    spend_charge(keys::SuperPunches);
    return power_used();
  }
  Anim_A->set_bool("punchR", true);
  PlayPunchSound = true;
  Anim_A->set_bool("ComboPunch", false);
  power_used();
}

void scriptManager::OnRightPunchUp() {
  PlayPunchSound = false;
  PlaySuperPunchSound = false;
  if (missing(Anim_A, "Anim_A")) return;
  Anim_A->set_bool("ComboPunch", false);
  Anim_A->set_bool("punchR", false);
}

void scriptManager::KickDown() {
  if (missing(Anim_A, "Anim_A")) return;
  if (!taken("KickDown")) {
    Anim_A->set_bool("Kick2", false);
    Anim_A->set_bool("Kick1", false);
    return;
  }
  const bool charged = prefs().get_int(keys::SuperKicks) > 0;
  if (isPowerCombo && charged && !isSuperKick) {
    PlaySuperKickSound = true;
    start_sequence(SuperKickCO());  // by handle: a quick second press runs a second one
    return power_used();
  }
  if (!isPowerCombo || !charged) {
    Anim_A->set_bool("Kick1", true);
    PlayKickSound = true;
    power_used();
  }
  // Power held and charged, but robot A is in its last kick: nothing.
}

eng::Sequence scriptManager::SuperKickCO() {
  if (Anim_A) Anim_A->set_bool("Kick2", true);  // stays up until the kick button is released
  play(*this, comboFire2, "comboFire2");
  spend_charge(keys::SuperKicks);
  co_await eng::wait(1.0);
}

void scriptManager::KickUp() {
  PlayKickSound = false;
  PlaySuperKickSound = false;
  if (missing(Anim_A, "Anim_A")) return;
  Anim_A->set_bool("Kick2", false);
  Anim_A->set_bool("Kick1", false);
}

void scriptManager::JabCrossDown() {
  if (!taken("JabCrossDown")) return;
  if (JPIP) return refused("JabCrossDown", "already under way");
  if (missing(Anim_A, "Anim_A")) return;
  Anim_A->set_bool("JabCross", true);
  PlayJabCrossSound = true;
  JPIP = true;
}

void scriptManager::JabCrossUp() {
  JPIP = false;
  PlayJabCrossSound = false;
  if (missing(Anim_A, "Anim_A")) return;
  Anim_A->set_bool("JabCross", false);
}

void scriptManager::flipKickDown() {
  if (!taken("flipKickDown")) return;
  if (FKIP) return refused("flipKickDown", "already under way");
  if (missing(Anim_A, "Anim_A")) return;
  FKIP = true;
  place(*this, Robo_A, kFlipKickMarkA, "Robo_A");
  place(*this, Robo_B, kMarkB, "Robo_B");
  Anim_A->set_bool("FlipKick_A", true);
  PlayFlipKickSound = true;
  play(*this, comboFireFK, "comboFireFK");
  jolt_camera(*this, -20.0f, 10.0f, 20.0f);
  // The charge goes when the camera comes back, so a quick second press is free.
  start_sequence("camera_pos", camera_pos());
}

void scriptManager::flipKickUp() {
  PlayFlipKickSound = false;
  FKIP = false;
  if (missing(Anim_A, "Anim_A")) return;
  Anim_A->set_bool("FlipKick_A", false);
}

void scriptManager::LegSweepDown() {
  if (!taken("LegSweepDown")) return;
  if (LSIP) return refused("LegSweepDown", "already under way");
  if (missing(Anim_A, "Anim_A")) return;
  LSIP = true;
  place(*this, Robo_B, kMarkB, "Robo_B");
  place(*this, Robo_A, kLegSweepMarkA, "Robo_A");
  PlayLegSweepKickSound = true;
  Anim_A->set_bool("LegSweep_A", true);
  play(*this, comboFireFK, "comboFireFK");
  start_sequence("camera_pos_sweep", camera_pos_sweep());
}

void scriptManager::LegSweepUp() {
  LSIP = false;
  PlayLegSweepKickSound = false;
  if (missing(Anim_A, "Anim_A")) return;
  Anim_A->set_bool("LegSweep_A", false);
}

void scriptManager::SuperKickDown() {
  // The button goes on every press, so the last kick is never offered twice.
  if (!missing(superKick, "superKick")) superKick->object().hide();
  if (!taken("SuperKickDown")) return;
  if (SKIP) return refused("SuperKickDown", "already under way");
  if (missing(Anim_A, "Anim_A")) return;
  PlayLastKickSound = true;
  SKIP = true;
  jolt_camera(*this, -20.0f, 0.0f, 10.0f);
  clock().set_scale(0.45f, "scriptManager.SuperKickDown");  // slow motion until superKickRoutine ends it
  Anim_A->set_trigger("kick");
  place(*this, Robo_B, kMarkB, "Robo_B");
  place(*this, Robo_A, kLastKickMarkA, "Robo_A");
  start_sequence("superKickRoutine", superKickRoutine());
}

void scriptManager::OnSuperCutPunch_ADown() {
  if (!taken("OnSuperCutPunch_ADown")) return;
  if (missing(Anim_A, "Anim_A")) return;
  Anim_A->set_bool("SurpriseUpperCut_A", true);
}

void scriptManager::OnSuperCutPunch_AUp() {
  if (missing(Anim_A, "Anim_A")) return;
  Anim_A->set_bool("SurpriseUpperCut_A", false);
}

}  // namespace game
