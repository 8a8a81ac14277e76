#pragma once
// The round controller of every fight scene: the fight loop over the fight state
// (fight_state.h, whose names it keeps as its own), robot A's attack controls, the special-move camera sequences, robot B's
// attack routines, pause, the move shop, the bell and the car transformation.
// Its work is split by job over scriptManager_*.cpp; this header is the whole class.

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "game/fight/fight_state.h"

namespace eng {
class Animator;
class GameObject;
class ParticleEffect;
class Slider;
}  // namespace eng

namespace game {

class RingRopes;

class scriptManager : public eng::Component, public FightState {
 public:
  std::string_view class_name() const override { return "scriptManager"; }
  const eng::OperationTable& operations() const override;

  // The fight state (health_A, isWin, the move and sound flags...) is FightState's;
  // scriptManager::health_A and the rest read as before through the base.

  // ---- Fields the scene supplies ----
  eng::Button* PauseButton = nullptr;
  eng::Picture pauseTexture;  ///< the pause control's image
  eng::Button* R_Punch_A = nullptr;
  eng::Button* Kick = nullptr;
  eng::Button* Combo = nullptr;
  eng::Button* JabCross = nullptr;
  eng::Button* flipKick = nullptr;
  eng::Button* LegSweep = nullptr;
  eng::Button* superKick = nullptr;
  eng::Button* Proceed = nullptr;
  eng::Button* Retreat = nullptr;
  eng::Button* Cam_Rot_Button = nullptr;
  eng::Button* Defend = nullptr;
  eng::GameObject* WinPanel = nullptr;
  eng::GameObject* DefeatPanel = nullptr;
  eng::Slider* B_Health_slider = nullptr;
  eng::Slider* A_Health_slider = nullptr;
  float FOV_Target = 100.0f;
  float FOV_Normal = 80.0f;
  eng::GameObject* btn = nullptr;          ///< the car-transformation control
  eng::GameObject* Realroobot = nullptr;   ///< robot A's visible model
  eng::GameObject* robottocar = nullptr;   ///< the car
  eng::GameObject* Realposition = nullptr; ///< where the car is placed
  bool ismove = false;                     ///< the car drives forward
  /// Whether the fight loop decides robot B's attacks; off in versus, where player 2 does.
  bool autoAttacks_B = true;

  // ---- Fields the controller fills itself ----
  eng::GameObject* Robo_A = nullptr;
  eng::GameObject* Robo_B = nullptr;
  eng::Animator* Anim_A = nullptr;
  eng::Animator* Anim_B = nullptr;
  eng::ParticleEffect* comboFire = nullptr;
  eng::ParticleEffect* comboFire2 = nullptr;
  eng::ParticleEffect* comboFireFK = nullptr;
  eng::Text* coinsText = nullptr;
  eng::Text* FlipKickText = nullptr;
  eng::Text* LegSweepText = nullptr;
  eng::Text* SuperPunchText = nullptr;
  eng::Text* SuperKickText = nullptr;
  eng::Text* PlayerCoinsTxt = nullptr;
  float Attack_Delay_B = 1.0f;
  float Delay_Punch_B = 1.0f;
  float counter = 0.0f;
  float BPunchDelayCounter = 0.0f;
  bool B_Can_Punch = false;
  int LevelCash = 0;
  // Move in progress flags of robot A's buttons.
  bool FKIP = false, LSIP = false, RPIP = false, JPIP = false, KickIP = false, SKIP = false;
  bool isSuperKickIP = false;

  // The states the fight loop recognises, hashed once per controller.
  const int ReadyIdle_AHash, SuperKickHash, flipkickHash, R_punchHash, LegSweepHash, JabCrossHash,
      comboPunch_AHash, Kick1_AHash, Kick2_AHash, ReadyIdleHash, dizzy_IdleHash, isLegSweep_BHash,
      isR_punch_BHash, isKick_BHash, isWalkFwd_BHash, isWalkBwd_BHash, issuperInvertedKick_BHash;

  scriptManager();

  // ---- Hooks: set-up (scriptManager.cpp) and the fight loop (scriptManager_loop.cpp) ----
  void on_create() override;
  void on_start() override;
  void on_physics_step() override;
  void on_frame() override;

  // ---- Robot A's attack controls (scriptManager_attacks.cpp) ----
  void PowerButtonDown();
  void PowerButtonUp();
  void OnRightPunch();
  void OnRightPunchUp();
  void KickDown();
  void KickUp();
  void JabCrossDown();
  void JabCrossUp();
  void flipKickDown();
  void flipKickUp();
  void LegSweepDown();
  void LegSweepUp();
  void SuperKickDown();
  void OnSuperCutPunch_ADown();
  void OnSuperCutPunch_AUp();

  /// Whether a press running operation `op` would be taken now: robot A's attacks
  /// wait for their gate (both robots idle, or for some a step held); every other
  /// operation is always taken. The fight screen draws the rest "not ready", and a
  /// refused press writes its reason to the debug log.
  static bool press_taken(std::string_view op);

  // ---- Pause, move shop, bell, car (scriptManager_controls.cpp) ----
  void Pause();
  void Resume();
  void BuyPenalties();
  void RingTheBell();
  void OpenCarURL(const std::string& URLL);
  void Robottocarattack();
  void ScaleFun();
  void movingstop();
  void ShowAd();

  /// (Re)starts robot B's attack sequence of that name: "LegSweep_B", "Kick_BB",
  /// "R_Punchh_B" or "superInvertedKick_B" (the fight loop's choice, or player 2's).
  void start_attack_B(const char* name);

 private:
  friend struct scriptManager_test_access;  // the suites start robot B's attacks directly

  // Timed sequences. Power kick (scriptManager_attacks.cpp).
  eng::Sequence SuperKickCO();
  // Special-move camera moves (scriptManager_cameras.cpp).
  eng::Sequence camera_pos();
  eng::Sequence camera_pos_sweep();
  eng::Sequence superKickRoutine();
  // Robot B's attacks (scriptManager_opponent.cpp).
  eng::Sequence LegSweep_B();
  eng::Sequence Kick_BB();
  eng::Sequence R_Punchh_B();
  eng::Sequence superInvertedKick_B();
  // The physics step's parts, in the order it runs them (scriptManager_loop.cpp).
  struct StepView {
    float dt = 0.0f;
    float health_B = 0.0f;  ///< robot B's health as the step began
    int a = 0, b = 0;       ///< the robots' animation state hashes
    float distance = 0.0f;  ///< disAB, measured this step
  };
  StepView look_at_robots();
  void raise_move_flags(const StepView& now);
  void walk_opponent(const StepView& now);
  void offer_attacks(const StepView& now);
  void opponent_leg_attack(const StepView& now);
  void opponent_punch(const StepView& now);

  /// Robot B's walk by `step` towards robot A (negative: away), stopped by the ropes and short of it.
  void walk_B(float step);

  /// False, with the reason in the debug log, when the gate of `op` is closed.
  bool taken(std::string_view op);
  /// The debug log line of a press refused for `why`.
  void refused(std::string_view op, std::string_view why);
  /// Whether the player plays POWER as a toggle rather than held.
  bool power_latches() const;
  /// A punch or kick was made: a latched POWER lets go.
  void power_used();

  /// Stores the stored count minus 1.
  void spend_charge(const char* key);
  /// "FLIP KICKS : " and the other three, from the store.
  void write_charge_texts();

  const RingRopes* ropes_ = nullptr;  ///< the walkers' boundary; none in a scene without a ring
};

}  // namespace game
