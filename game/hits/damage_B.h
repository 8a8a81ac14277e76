#pragma once
// What robot A's blows cost robot B: one table, by blow and by the round's tier.

namespace game {

enum class BlowOnB { Punch, PowerPunch, Kick, PowerKick, JabCross, FlipKick, LegSweep };

/// The damage of `blow` in scene `scene_no`, by its round's tier (game/rounds.h);
/// outside the rounds only the jab cross costs anything.
float damage_to_B(BlowOnB blow, int scene_no);

}  // namespace game
