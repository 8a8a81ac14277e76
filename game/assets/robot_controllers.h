#pragma once
// The two robots' animation controllers. The round controller reads their states
// back on every physics step; buttons, attack routines and hit receivers drive them
// through the parameters below.
//
// States (all "Base Layer." + name), clip lengths in seconds, and how they are left.
// "ready" is the ready idle and both walks (and robot B's dizzy idle); "any" is an
// any-state transition, never taken while the robot is down or the fight is over;
// "end" is the clip's end (exit time 1), "+ bool off" once the bool that started it is
// false too; "reach" is how far ahead of the robot's own origin the blow's limb volume
// is at its peak (robot_poses.cpp).
//
// |   | State                      | Len      | From, on                          | To, when                            | Reach    |
// |---|----------------------------|----------|-----------------------------------|-------------------------------------|----------|
// | A | ReadyIdle_A*               | 1.2 loop | every clip's end                  | walks, attacks                      |          |
// | A | EntryWalk_A**              | 0.8 loop | default in the entrance variant   | ReadyIdle_A if "Landed"             |          |
// | A | WalkFwd_A                  | 0.8 loop | ReadyIdle_A, "walk_fwd"           | ReadyIdle_A if "walk_fwd" off       |          |
// | A | WalkBwd_A                  | 0.8 loop | ReadyIdle_A, "walk_bwd"           | ReadyIdle_A if "walk_bwd" off       |          |
// | A | SuperKick                  | 1.5      | ready, trig "kick"                | ReadyIdle_A, end                    | 10.0 ALFC |
// | A | flipkick                   | 1.4      | ready, "FlipKick_A"               | ReadyIdle_A, end                    | 6.3 ARFC |
// | A | LegSweep_A                 | 1.0      | ready, "LegSweep_A"               | ReadyIdle_A, end                    | 3.4 ARFC |
// | A | comboPunch_A               | 0.9      | ready, "ComboPunch"               | ReadyIdle_A, end                    | 3.0 ARHC |
// | A | R_punch                    | 0.5      | ready, "punchR"                   | ReadyIdle_A, end                    | 3.1 ARHC |
// | A | Kick2                      | 0.9      | ready, "Kick2"                    | ReadyIdle_A, end                    | 3.1 ALFC |
// | A | Kick1                      | 0.7      | ready, "Kick1"                    | ReadyIdle_A, end                    | 3.1 ARFC |
// | A | JabCross                   | 0.6      | ready, "JabCross"                 | ReadyIdle_A, end                    | 3.2 ARHC |
// | A | SurpriseUpperCut_A         | 0.6      | ready, "SurpriseUpperCut_A"       | ReadyIdle_A, end                    | 3.1 ARHC |
// | A | R_PunchReceive_A           | 0.5      | any, "R_PunchReceive_A"           | ReadyIdle_A, end + bool off         |          |
// | A | KickReceive_A              | 2.0      | any, "KickReceive_A"              | ReadyIdle_A, end + bool off         |          |
// | A | superKickInvertedReceive_A | 1.0      | any, "superKickInvertedReceive_A" | ReadyIdle_A, end + bool off         |          |
// | A | LegSweepReceive_A          | 1.2      | any, trig "LegSweepReceive_A"     | ReadyIdle_A, end                    |          |
// | A | Death_A                    | 1.2      | any, "isDead_A"                   | stays                               |          |
// | A | Victory_A                  | 1.0 loop | any, "isDead_B"                   | stays                               |          |
// | B | ReadyIdle*                 | 1.2 loop | clips' end, walks                 | the walks, attacks                  |          |
// | B | dizzy_Idle                 | 1.6      | heavy blows' end                  | ReadyIdle, end; walks, attacks      |          |
// | B | WalkFwd_B                  | 0.8 loop | idles, "distance" > 3.6 +wait     | ReadyIdle if "distance" < 3.45      |          |
// | B | WalkBwd_B                  | 0.8 loop | idles, "distance" < 2.9           | ReadyIdle if "distance" > 2.95      |          |
// | B | LegSweep_B                 | 0.95     | ready, "LegSweep_B"               | ReadyIdle, end + bool off           | 3.7 BRFC |
// | B | Kick_B                     | 1.2      | ready, "Kick_B"                   | ReadyIdle, end + bool off           | 3.7 BRFC |
// | B | R_punch_B                  | 1.2      | ready, "R_Punch_B"                | ReadyIdle, end + bool off           | 3.0 BRHC |
// | B | superInvertedKick_B        | 0.8      | ready, "superInvertedKick_B"      | ReadyIdle, end + bool off           | 3.1 BRFC |
// | B | R_PunchReceive             | 0.65     | any, "R_PunchReceive"             | ReadyIdle, end + bool off           |          |
// | B | R_SmashReceive             | 0.5      | any, "R_SmashReceive"             | ReadyIdle, end + bool off           |          |
// | B | ComboPunchReceive_B        | 0.7      | any, "ComboPunchReceive_B"        | dizzy_Idle, end + bool off          |          |
// | B | JabCrossReceive_B          | 0.5      | any, trig "JabCrossReceive_B"     | ReadyIdle, end                      |          |
// | B | uppercut                   | 1.0      | any, trig "uppercut"              | dizzy_Idle, end                     |          |
// | B | KickReceive2               | 0.9      | any, trig "KickReceive2"          | dizzy_Idle, end                     |          |
// | B | LegSweepReceive_B          | 1.2      | any, trig "LegSweepReceive_B"     | ReadyIdle, end                      |          |
// | B | bodyHit                    | 1.0      | any, trig "bodyHit"               | ReadyIdle, end (Death_B takes over) |          |
// | B | Death_B                    | 1.2      | any, "health" below 0.001         | stays                               |          |
// | B | Victory_B                  | 1.0 loop | any, "isDead_A"                   | stays                               |          |
// * the default state; ** the default of the entrance variant (RobotAOptions::entrance);
// "+wait" once robot A has stood out of reach for kWalkInPause ("settled").
//
// Parameters. A: bools "punchR", "ComboPunch", "Kick1", "Kick2", "JabCross",
// "FlipKick_A", "LegSweep_A", "SurpriseUpperCut_A", "walk_fwd", "walk_bwd",
// "R_PunchReceive_A", "KickReceive_A", "superKickInvertedReceive_A", "isDead_A",
// "isDead_B", "bell", "Landed"; triggers "kick", "LegSweepReceive_A"; float
// "health_A" (100). B: bools "LegSweep_B", "Kick_B", "R_Punch_B",
// "superInvertedKick_B", "R_PunchReceive", "R_SmashReceive", "ComboPunchReceive_B",
// "isDead_A", "bell"; triggers "bodyHit", "JabCrossReceive_B", "uppercut",
// "LegSweepReceive_B", "KickReceive2"; floats "health" (100), "distance" (3.1, inside
// the idle band until the first physics step measures it) and "settled".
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

/// Robot A's attacks, each a state of its own: entering one is one move thrown.
inline constexpr const char* kRobotAAttackStates[] = {"SuperKick", "flipkick", "LegSweep_A",
                                                      "comboPunch_A", "R_punch", "Kick2",
                                                      "Kick1", "JabCross", "SurpriseUpperCut_A"};

/// Robot B's walking band, by the distance to robot A: it stands from 2.9 to 3.6, where
/// it punches (2.9 to 3.3) or attacks with its legs (3.3 to 4.1), never in between, and
/// where robot A's plain punch (about 3.62 long) and kick (3.66) reach it; farther out it
/// walks in, once robot A has stood a moment.
inline constexpr float kWalkInAbove = 3.6f;
inline constexpr float kWalkInStopBelow = 3.45f;
inline constexpr float kBackOffBelow = 2.9f;
inline constexpr float kBackOffStopAbove = 2.95f;
/// Inside the band: what "distance" reads before the first physics step measures it.
inline constexpr float kStandingDistance = 3.1f;
/// Seconds robot A stands out of reach ("settled") before robot B walks in to it.
inline constexpr float kWalkInPause = 0.75f;

}  // namespace game::assets
