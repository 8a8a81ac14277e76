// The fight loop: every physics step derives the fight state from the robots'
// animation states, offers robot A's distance moves and decides robot B's attacks;
// every frame drives the car, ends the round and updates the bars and the cash.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <array>
#include <string>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/time/time.h"
#include "game/assets/RingRopes.h"
#include "game/cameras/Carattack.h"
#include "game/fight/ring_marks.h"
#include "game/fight/scriptManager.h"
#include "game/rounds.h"
#include "game/save/pref_add.h"
#include "game/save/progress_keys.h"
#include "game/shared/fields.h"

namespace game {

namespace {

// Robot B walks straight at robot A or straight back, faster backing off than closing in.
constexpr float kWalkFwdSpeed = 2.5f;
constexpr float kWalkBwdSpeed = 2.6f;
// Robot B's forward walk ends this far from robot A at the latest: bodies touch.
constexpr float kClosestWalk = 1.0f;
// Below this health robot B can be finished with the last kick.
constexpr float kLastKickHealth = 21.0f;
// The special moves are not offered against a nearly beaten robot B.
constexpr float kSpecialMoveHealth = 20.0f;

// Distance windows, in world units.
constexpr float kFlipKickMin = 5.5f, kFlipKickMax = 6.9f;
constexpr float kLegSweepMin = 3.0f, kLegSweepMax = 4.1f;
constexpr float kJabCrossMin = 3.0f, kJabCrossBelow = 3.5f;
constexpr float kLegAttackBMin = 3.3f, kLegAttackBMax = 4.1f;
constexpr float kPunchBMin = 2.9f, kPunchBBelow = 3.3f;

// The car's speeds, units per second along its own axis.
constexpr float kCarForward = 8.0f;
constexpr float kCarBack = 10.0f;

void set_bool(eng::Animator* anim, const char* name, bool value) {
  if (anim) anim->set_bool(name, value);
}

}  // namespace

// Robot B walks along the line to robot A (towards it for a positive `step`), inside
// the ropes and never closer than bodies touching: wherever robot A stands, robot B
// stops in front of it, where its blows reach. Without robot A it walks along -z.
void scriptManager::walk_B(float step) {
  if (!Robo_B) return;
  const glm::vec3 from = Robo_B->position();
  glm::vec3 ahead(0.0f, 0.0f, -1.0f);
  if (Robo_A) {
    glm::vec3 to_A = Robo_A->position() - from;
    to_A.y = 0.0f;
    const float d = glm::length(to_A);
    if (d <= 1e-4f) return;
    ahead = to_A / d;
    if (step > 0.0f) step = std::min(step, std::max(0.0f, d - kClosestWalk));
  }
  const glm::vec3 to = from + ahead * step;
  Robo_B->set_position(ropes_ ? ropes_->walk(from, to) : to);
}

// One physics step of the fight, in this order: what the robots do, robot B's walks,
// the attack buttons on offer, then robot B's attacks.
void scriptManager::on_physics_step() {
  const StepView now = look_at_robots();
  raise_move_flags(now);
  walk_opponent(now);
  offer_attacks(now);
  opponent_leg_attack(now);
  opponent_punch(now);
}

// One snapshot per robot; every test of the step compares integers with it. Robot B's
// health is read once, before any of the step's blows.
scriptManager::StepView scriptManager::look_at_robots() {
  StepView now;
  now.dt = clock().delta();
  now.health_B = FightState::health_B;
  now.a = Anim_A ? Anim_A->current_state_hash() : 0;
  now.b = Anim_B ? Anim_B->current_state_hash() : 0;
  if (Robo_A && Robo_B) disAB = glm::distance(Robo_A->position(), Robo_B->position());
  now.distance = disAB;
  return now;
}

// Who stands idle, robot B's idle time, and the flag of the move each robot is in.
void scriptManager::raise_move_flags(const StepView& now) {
  const int a = now.a, b = now.b;
  if (b == dizzy_IdleHash || b == ReadyIdleHash) {
    counter += now.dt;
    isB_Idle = true;
  } else {
    isB_Idle = false;
  }
  isB_can_Hit = counter > Attack_Delay_B;
  isA_Idle = a == ReadyIdle_AHash;

  // `counter` is robot B's idle time: either robot busy without attacking restarts it.
  if (isB_Idle)
    isB_attacking = false;
  else if (!isB_attacking && now.health_B > 0.0f)
    counter = 0.0f;
  if (isA_Idle)
    isA_attacking = false;
  else if (!isA_attacking && health_A > 0.0f)
    counter = 0.0f;

  isClick_enable = isA_Idle && isB_Idle;

  const std::array<std::pair<int, eng::Static<bool>*>, 8> a_moves{{
      {SuperKickHash, &isSuperKick},
      {flipkickHash, &isFlipKick},
      {R_punchHash, &isR_punch},
      {LegSweepHash, &isLegSweep},
      {JabCrossHash, &isJabCross},
      {comboPunch_AHash, &iscomboPunch_A},
      {Kick1_AHash, &isKick1_A},
      {Kick2_AHash, &isKick2_A},
  }};
  for (const auto& [hash, flag] : a_moves) {
    *flag = a == hash;
    if (a == hash) isA_attacking = true;
  }
  const std::array<std::pair<int, eng::Static<bool>*>, 3> b_moves{{
      {isLegSweep_BHash, &isLegSweep_B},
      {isR_punch_BHash, &isR_punch_B},
      {isKick_BHash, &isKick_B},
  }};
  for (const auto& [hash, flag] : b_moves) {
    *flag = b == hash;
    if (b == hash) isB_attacking = true;
  }
}

// Walking counts as busy. The forward walk's test also clears what the attack states
// just set; only the backward walk, the inverted kick and the leg attack set it again
// within the step.
void scriptManager::walk_opponent(const StepView& now) {
  const int b = now.b;
  if (b == isWalkFwd_BHash) {
    walk_B(kWalkFwdSpeed * now.dt);
    isB_attacking = true;
  } else {
    isB_attacking = false;
  }
  if (b == isWalkBwd_BHash) {
    walk_B(-kWalkBwdSpeed * now.dt);
    isA_attacking = false;
    isB_attacking = true;
  }
  if (b == issuperInvertedKick_BHash) {
    isSuperInvertedKick_B = true;
    isB_attacking = true;
  } else {
    isSuperInvertedKick_B = false;
  }
}

// The offers. The last kick withdraws the other attack buttons; the distance moves
// below may offer theirs again in the same step.
void scriptManager::offer_attacks(const StepView& now) {
  const float d = now.distance, health_B = now.health_B;
  if (health_A > 0.0f && health_B > 0.0f && health_B < kLastKickHealth) {
    show(superKick);
    for (eng::Button* button : {flipKick, JabCross, LegSweep, Kick, Combo, R_Punch_A}) hide(button);
    set_bool(Anim_A, "punchR", false);
    set_bool(Anim_A, "Kick1", false);
  } else {
    hide(superKick);
  }
  // The store is only read while the distance window holds.
  if (d >= kFlipKickMin && d <= kFlipKickMax && prefs().get_int(keys::FlipKicks) >= 1 &&
      health_B > kSpecialMoveHealth) {
    show(flipKick);
  } else {
    hide(flipKick);
    set_bool(Anim_A, "FlipKick_A", false);
  }
  if (d >= kLegSweepMin && d <= kLegSweepMax && prefs().get_int(keys::LegSweeps) >= 1 &&
      health_B > kSpecialMoveHealth) {
    show(LegSweep);
  } else {
    hide(LegSweep);
    set_bool(Anim_A, "LegSweep_A", false);
  }
  if (d >= kJabCrossMin && d < kJabCrossBelow && health_B > kSpecialMoveHealth) {
    show(JabCross);
  } else {
    hide(JabCross);
    set_bool(Anim_A, "JabCross", false);
  }

  LegSweep_B_enabled = d >= kLegAttackBMin && d <= kLegAttackBMax;
  isA_inRange = d >= kPunchBMin && d < kPunchBBelow;
}

// Robot B's leg attack, once both robots have stood idle for the round's delay. It
// repeats every step until robot B's animation leaves its idle state.
void scriptManager::opponent_leg_attack(const StepView& now) {
  if (!autoAttacks_B) return;
  if (!(isB_can_Hit && isClick_enable && now.health_B > 0.0f && health_A > 0.0f)) return;
  isB_attacking = true;
  if (!LegSweep_B_enabled) return;
  const int r = random().range_int(0, 2);
  if (Robo_A) Robo_A->local_position = kLegAttackMarkA;
  log().write(" no is : " + std::to_string(r));
  start_attack_B(r == 1 ? "Kick_BB" : "LegSweep_B");
}

// Robot B's punch: its timer only runs while both stand idle in punching range, and
// is compared before it grows.
void scriptManager::opponent_punch(const StepView& now) {
  if (!autoAttacks_B) return;
  if (!(isA_Idle && isB_Idle && isA_inRange && health_A > 0.0f && now.health_B > kSpecialMoveHealth)) {
    B_Can_Punch = false;
    return;
  }
  if (BPunchDelayCounter >= Delay_Punch_B) {
    BPunchDelayCounter = 0.0f;
    B_Can_Punch = true;
  } else {
    B_Can_Punch = false;
  }
  BPunchDelayCounter += now.dt;
  if (B_Can_Punch) start_attack_B(random().range_int(0, 2) == 1 ? "superInvertedKick_B" : "R_Punchh_B");
}

namespace {

// Single precision on purpose: 65 health pays 650 per round, 0.05 pays nothing. In 64
// bits and clamped: values set from the console (a health, a scene number) never make
// it overflow.
int round_award(float health_left, int scene) {
  const float per_round = health_left / 100.0f * 1000.0f;
  if (!std::isfinite(per_round)) return 0;
  const auto whole = static_cast<std::int64_t>(std::clamp<double>(per_round, INT_MIN, INT_MAX));
  const std::int64_t award = whole * (std::int64_t{scene} - scene_no::kEntrance);
  return static_cast<int>(std::clamp<std::int64_t>(award, INT_MIN, INT_MAX));
}

}  // namespace

void scriptManager::on_frame() {
  const float ft = clock().delta();
  if (ismove && robottocar) robottocar->move_along_own_axes({0.0f, 0.0f, kCarForward * ft});
  if (Carattack::carback && robottocar) robottocar->move_along_own_axes({0.0f, 0.0f, -kCarBack * ft});

  if (FightState::health_B <= 0.0f && health_A > 0.0f && !isWin) {
    isWin = true;
    const int s = FightState::ActiveSceneNo;
    // A scene that is no round stores no progress.
    const Round* round = round_at(s);
    if (round) {
      prefs().set_int(round->progress_key, round->progress_value);
      if (round->progress_logged)
        log().write(std::string(round->progress_key) + "[] is " + std::to_string(round->progress_value));
    }
    FightState::health_B = 0.0f;
    set_bool(Anim_A, "isDead_B", true);
    show(WinPanel);

    LevelCash = round_award(health_A, s);
    log().write(std::to_string(LevelCash) + "  Active Scene:" + std::to_string(s));
    const int balance = add_to_pref(prefs(), keys::LevelCashPref, LevelCash);
    log().write(std::to_string(balance) + " PlayerCash");

    for (eng::Button* button : {PauseButton, Proceed, Retreat, R_Punch_A, superKick, flipKick, Kick})
      hide(button);
  }

  set_text(coinsText, std::to_string(prefs().get_int(keys::LevelCashPref)));

  // The defeat is not latched: it repeats on every frame while robot A is down.
  if (health_A <= 0.0f && FightState::health_B > 0.0f) {
    isLose = true;
    health_A = 0.0f;
    set_bool(Anim_A, "isDead_A", true);
    set_bool(Anim_B, "isDead_A", true);
    show(DefeatPanel);
    for (eng::Button* button : {PauseButton, Proceed, Retreat, R_Punch_A, superKick, flipKick, Kick, Combo, JabCross})
      hide(button);
  }

  if (B_Health_slider) B_Health_slider->value = FightState::health_B;
  if (A_Health_slider) A_Health_slider->value = health_A;
  if (Anim_B) Anim_B->set_float("health", FightState::health_B);
  if (Anim_A) Anim_A->set_float("health_A", health_A);
}

}  // namespace game
