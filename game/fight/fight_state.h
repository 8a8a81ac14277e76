#pragma once
// The fight's shared state: the statics that outlive scenes and that the fight's
// components, the screen, the sound and the bots read and write. A leaf: it includes
// nothing of the game, so anyone may include it without pulling in the components.
// Each value keeps its console name; its owning class keeps the same name as an
// alias (scriptManager::health_A, lookatMe_B::health_B, lookAt::proceed,
// LevelManager::ActiveSceneNo), so the design's names read the same.

#include "engine/services/static_value.h"

namespace game {

struct FightState {
  // Health, distance and outcome.
  static inline eng::Static<float> health_A{"scriptManager.health_A", 100.0f};
  static inline eng::Static<float> disAB{"scriptManager.disAB", 0.0f};
  static inline eng::Static<bool> isWin{"scriptManager.isWin", false};
  static inline eng::Static<bool> isLose{"scriptManager.isLose", false};
  /// Robot B's health; lookatMe_B takes it off as blows land.
  static inline eng::Static<float> health_B{"lookatMe_B.health_B", 30.0f};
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
  // Robot A's steps (lookAt's).
  /// The robots are closer than 3 units: robot A may not walk forward.
  static inline eng::Static<bool> stopMoving{"lookAt.stopMoving", false};
  /// The forward step button is held.
  static inline eng::Static<bool> proceed{"lookAt.proceed", false};
  /// The backward step button is held.
  static inline eng::Static<bool> retreat{"lookAt.retreat", false};
  // The round (LevelManager's).
  /// Number of the active scene; the fight components pick their round's values by it.
  static inline eng::Static<int> ActiveSceneNo{"LevelManager.ActiveSceneNo", 0};
};

}  // namespace game
