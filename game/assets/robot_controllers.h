#pragma once
// The two robots' animation controllers. The round controller reads their states
// back on every physics step; buttons, attack routines and hit receivers drive them
// through the parameters below.
//
// States (all "Base Layer." + name), clip lengths in seconds, and how they are left.
// "idle+walk" is the ready idle and both walks of that robot; "any" is an any-state
// transition, never taken while the robot is down or the fight is over. Exit 1 means
// at the clip's end; "reach" is how far ahead of the robot's own origin the limb
// volume of the blow is at its peak (robot_poses.cpp).
//
// | Robot | State                      | Len  | Loop | Entered from, on                    | Leaves to, when                        | Reach |
// |-------|----------------------------|------|------|-------------------------------------|----------------------------------------|-------|
// | A     | ReadyIdle_A (default)      | 1.2  | yes  | every clip's end                    | walks, attacks                          |       |
// | A     | EntryWalk_A (entrances)    | 0.8  | yes  | default in the entrance variant     | ReadyIdle_A when "Landed"               |       |
// | A     | WalkFwd_A                  | 0.8  | yes  | ReadyIdle_A, "walk_fwd"             | ReadyIdle_A when "walk_fwd" is false   |       |
// | A     | WalkBwd_A                  | 0.8  | yes  | ReadyIdle_A, "walk_bwd"             | ReadyIdle_A when "walk_bwd" is false   |       |
// | A     | SuperKick                  | 1.5  |      | idle+walk, trigger "kick"           | ReadyIdle_A, exit 1                    | 9.6 ALFC |
// | A     | flipkick                   | 1.4  |      | idle+walk, "FlipKick_A"             | ReadyIdle_A, exit 1                    | 5.9 ARFC |
// | A     | LegSweep_A                 | 1.0  |      | idle+walk, "LegSweep_A"             | ReadyIdle_A, exit 1                    | 3.0 ARFC |
// | A     | comboPunch_A               | 0.9  |      | idle+walk, "ComboPunch"             | ReadyIdle_A, exit 1                    | 2.4 ARHC |
// | A     | R_punch                    | 0.5  |      | idle+walk, "punchR"                 | ReadyIdle_A, exit 1                    | 2.4 ARHC |
// | A     | Kick2                      | 0.9  |      | idle+walk, "Kick2"                  | ReadyIdle_A, exit 1                    | 2.3 ALFC |
// | A     | Kick1                      | 0.7  |      | idle+walk, "Kick1"                  | ReadyIdle_A, exit 1                    | 2.3 ARFC |
// | A     | JabCross                   | 0.6  |      | idle+walk, "JabCross"               | ReadyIdle_A, exit 1                    | 2.4 ARHC |
// | A     | SurpriseUpperCut_A         | 0.6  |      | idle+walk, "SurpriseUpperCut_A"     | ReadyIdle_A, exit 1                    | 1.5 ARHC |
// | A     | R_PunchReceive_A           | 0.5  |      | any, "R_PunchReceive_A"             | ReadyIdle_A, exit 1 and bool false     |       |
// | A     | KickReceive_A              | 2.0  |      | any, "KickReceive_A"                | ReadyIdle_A, exit 1 and bool false     |       |
// | A     | superKickInvertedReceive_A | 1.0  |      | any, "superKickInvertedReceive_A"   | ReadyIdle_A, exit 1 and bool false     |       |
// | A     | LegSweepReceive_A          | 1.2  |      | any, trigger "LegSweepReceive_A"    | ReadyIdle_A, exit 1                    |       |
// | A     | Death_A                    | 1.2  |      | any, "isDead_A"                     | stays                                  |       |
// | A     | Victory_A                  | 1.0  | yes  | any, "isDead_B"                     | stays                                  |       |
// | B     | ReadyIdle (default)        | 1.2  | yes  | clips' end, walks                   | WalkFwd_B "distance" > 3.6, WalkBwd_B < 2.6, attacks |  |
// | B     | dizzy_Idle                 | 1.6  |      | heavy blows' end                    | ReadyIdle, exit 1; attacks             |       |
// | B     | WalkFwd_B                  | 0.8  | yes  | ReadyIdle, "distance" > 3.6         | ReadyIdle when "distance" < 3.45       |       |
// | B     | WalkBwd_B                  | 0.8  | yes  | ReadyIdle, "distance" < 2.6         | ReadyIdle when "distance" > 2.85       |       |
// | B     | LegSweep_B                 | 0.95 |      | idle+walk+dizzy, "LegSweep_B"       | ReadyIdle, exit 1 and bool false       | 2.4 BRFC |
// | B     | Kick_B                     | 1.2  |      | idle+walk+dizzy, "Kick_B"           | ReadyIdle, exit 1 and bool false       | 2.4 BRFC |
// | B     | R_punch_B                  | 1.2  |      | idle+walk+dizzy, "R_Punch_B"        | ReadyIdle, exit 1 and bool false       | 2.5 BRHC |
// | B     | superInvertedKick_B        | 0.8  |      | idle+walk+dizzy, "superInvertedKick_B" | ReadyIdle, exit 1 and bool false    | 2.4 BRFC |
// | B     | R_PunchReceive             | 0.65 |      | any, "R_PunchReceive"               | ReadyIdle, exit 1 and bool false       |       |
// | B     | R_SmashReceive             | 0.5  |      | any, "R_SmashReceive"               | ReadyIdle, exit 1 and bool false       |       |
// | B     | ComboPunchReceive_B        | 0.7  |      | any, "ComboPunchReceive_B"          | dizzy_Idle, exit 1 and bool false      |       |
// | B     | JabCrossReceive_B          | 0.5  |      | any, trigger "JabCrossReceive_B"    | ReadyIdle, exit 1                      |       |
// | B     | uppercut                   | 1.0  |      | any, trigger "uppercut"             | dizzy_Idle, exit 1                     |       |
// | B     | KickReceive2               | 0.9  |      | any, trigger "KickReceive2"         | dizzy_Idle, exit 1                     |       |
// | B     | LegSweepReceive_B          | 1.2  |      | any, trigger "LegSweepReceive_B"    | ReadyIdle, exit 1                      |       |
// | B     | bodyHit                    | 1.0  |      | any, trigger "bodyHit"              | ReadyIdle, exit 1 (Death_B takes over) |       |
// | B     | Death_B                    | 1.2  |      | any, "health" below 0.001           | stays                                  |       |
// | B     | Victory_B                  | 1.0  | yes  | any, "isDead_A"                     | stays                                  |       |
//
// Parameters. A: bools "punchR", "ComboPunch", "Kick1", "Kick2", "JabCross",
// "FlipKick_A", "LegSweep_A", "SurpriseUpperCut_A", "walk_fwd", "walk_bwd",
// "R_PunchReceive_A", "KickReceive_A", "superKickInvertedReceive_A", "isDead_A",
// "isDead_B", "bell", "Landed"; triggers "kick", "LegSweepReceive_A"; float
// "health_A" (100). B: bools "LegSweep_B", "Kick_B", "R_Punch_B",
// "superInvertedKick_B", "R_PunchReceive", "R_SmashReceive", "ComboPunchReceive_B",
// "isDead_A", "bell"; triggers "bodyHit", "JabCrossReceive_B", "uppercut",
// "LegSweepReceive_B", "KickReceive2"; floats "health" (100) and "distance" (3.1,
// inside the idle band until the first physics step measures it).
// "bell" is rung at the start of a fight; the robots only listen for it.

#include <functional>
#include <memory>
#include <vector>

namespace eng {
struct ControllerAsset;
class StateComponent;
}  // namespace eng

namespace game::assets {

using StateComponentFactory = std::function<std::unique_ptr<eng::StateComponent>()>;

struct RobotAOptions {
  /// Start in EntryWalk_A and wait for "Landed" (entrance scenes).
  bool entrance = false;
  /// Components carried by robot A's two walking states.
  std::vector<StateComponentFactory> walk_components;
};

std::shared_ptr<const eng::ControllerAsset> robot_A_controller(const RobotAOptions& options = {});
std::shared_ptr<const eng::ControllerAsset> robot_B_controller();

/// Robot B's walking band, in units of "distance".
inline constexpr float kWalkInAbove = 3.6f;
inline constexpr float kWalkInStopBelow = 3.45f;
inline constexpr float kBackOffBelow = 2.6f;
inline constexpr float kBackOffStopAbove = 2.85f;

}  // namespace game::assets
