#pragma once
// The versus fight's screen for two: the screen split in halves, player 1's controls
// (robot A's, as in any round) gathered into the left half and player 2's (robot B's
// punch, kick, inverted kick, leg sweep and steps) in the right half, so that on a
// touch screen each player has a half with its own buttons; both players' names by
// their health bars. Player 2's buttons carry player 2's keys from the settings and
// the pad's second layout answers them.
//
//   build_fight_canvas(scene, targets);      // the fight's own screen first
//   add_versus_controls(scene, player_two);  // then this, once the names are written

#include <vector>

namespace eng {
class Button;
class Component;
class Scene;
}  // namespace eng

namespace game::scenes {

/// Each player's block of controls, shown or not: player 1's in the left corner,
/// player 2's in the right.
struct ControlBlocks {
  std::vector<const eng::Button*> left, right;
};

/// Adds player 2's buttons ("P2_Punch", "P2_Kick", "P2_InvertedKick", "P2_LegSweep",
/// "P2_Forward", "P2_Back") to the fight canvas of `scene`, bound by name to
/// `player_two`'s operations ("P2Punch", ..., "P2ForwardDown" / "P2ForwardUp", ...),
/// under the fight's panels; moves player 1's controls into the left half and writes
/// "PLAYER 1" and "PLAYER 2" before the names by the health bars. Answers the blocks.
ControlBlocks add_versus_controls(eng::Scene& scene, eng::Component& player_two);

}  // namespace game::scenes
