#pragma once
// The round controller of every fight scene: owner of the fight state, the fight
// loop, robot A's attack controls, the special-move camera sequences, robot B's
// attack routines, pause, the move shop, the bell and the car transformation.
// Its work is split by job over scriptManager_*.cpp; this header is the whole class.

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/services/static_value.h"
#include "engine/ui/widgets.h"

namespace eng {
class Animator;
class GameObject;
class ParticleEffect;
class Slider;
}  // namespace eng

namespace game {

class RingRopes;

class scriptManager : public eng::Component {
 public:
  std::string_view class_name() const override { return "scriptManager"; }
  const eng::OperationTable& operations() const override;

  // ---- Fight state (statics that outlive scenes), with their program-start values ----
  // Health, distance and outcome.
  static inline eng::Static<float> health_A{"scriptManager.health_A", 100.0f};
  static inline eng::Static<float> disAB{"scriptManager.disAB", 0.0f};
  static inline eng::Static<bool> isWin{"scriptManager.isWin", false};
  static inline eng::Static<bool> isLose{"scriptManager.isLose", false};
  // Robot A's move, derived from its animation state every physics step.
  static inline eng::Static<bool> isA_Idle{"scriptManager.isA_Idle", false};
  static inline eng::Static<bool> isSuperKick{"scriptManager.isSuperKick", false};
  static inline eng::Static<bool> isFlipKick{"scriptManager.isFlipKick", false};
  static inline eng::Static<bool> isR_punch{"scriptManager.isR_punch", false};
  static inline eng::Static<bool> isLegSweep{"scriptManager.isLegSweep", false};
  static inline eng::Static<bool> isJabCross{"scriptManager.isJabCross", false};
  static inline eng::Static<bool> iscomboPunch_A{"scriptManager.iscomboPunch_A", false};
  static inline eng::Static<bool> isKick1_A{"scriptManager.isKick1_A", false};
  static inline eng::Static<bool> isKick2_A{"scriptManager.isKick2_A", false};
  static inline eng::Static<bool> isA_attacking{"scriptManager.isA_attacking", false};
  static inline eng::Static<bool> isClick_enable{"scriptManager.isClick_enable", false};
  // Robot B's move.
  static inline eng::Static<bool> isB_Idle{"scriptManager.isB_Idle", false};
  static inline eng::Static<bool> isB_can_Hit{"scriptManager.isB_can_Hit", false};
  static inline eng::Static<bool> isB_attacking{"scriptManager.isB_attacking", false};
  static inline eng::Static<bool> isLegSweep_B{"scriptManager.isLegSweep_B", false};
  static inline eng::Static<bool> isR_punch_B{"scriptManager.isR_punch_B", false};
  static inline eng::Static<bool> isKick_B{"scriptManager.isKick_B", false};
  static inline eng::Static<bool> isSuperInvertedKick_B{"scriptManager.isSuperInvertedKick_B", false};
  // Range flags.
  static inline eng::Static<bool> LegSweep_B_enabled{"scriptManager.LegSweep_B_enabled", false};
  static inline eng::Static<bool> isA_inRange{"scriptManager.isA_inRange", false};
  // Controls.
  static inline eng::Static<bool> isPowerCombo{"scriptManager.isPowerCombo", false};
  // Sound requests: the fight sound component plays a clip while its request is set.
  static inline eng::Static<bool> PlayPunchSound{"scriptManager.PlayPunchSound", false};
  static inline eng::Static<bool> PlaySuperPunchSound{"scriptManager.PlaySuperPunchSound", false};
  static inline eng::Static<bool> PlayJabCrossSound{"scriptManager.PlayJabCrossSound", false};
  static inline eng::Static<bool> PlayKickSound{"scriptManager.PlayKickSound", false};
  static inline eng::Static<bool> PlaySuperKickSound{"scriptManager.PlaySuperKickSound", false};
  static inline eng::Static<bool> PlayLastKickSound{"scriptManager.PlayLastKickSound", false};
  static inline eng::Static<bool> PlayFlipKickSound{"scriptManager.PlayFlipKickSound", false};
  static inline eng::Static<bool> PlayLegSweepKickSound{"scriptManager.PlayLegSweepKickSound", false};
  static inline eng::Static<bool> PlayPunchSound_B{"scriptManager.PlayPunchSound_B", false};
  static inline eng::Static<bool> PlayInvertedKickSound_B{"scriptManager.PlayInvertedKickSound_B", false};
  static inline eng::Static<bool> PlayLegSweepSound_B{"scriptManager.PlayLegSweepSound_B", false};
  static inline eng::Static<bool> PlayFaceKickSound_B{"scriptManager.PlayFaceKickSound_B", false};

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
  /// (Re)starts robot B's attack sequence of that name.
  void start_attack_B(const char* name);
  /// Robot B's walk by `dz` along z, stopped by the ropes and short of robot A.
  void walk_B(float dz);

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
