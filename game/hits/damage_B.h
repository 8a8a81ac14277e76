#pragma once
// What robot A's blows cost robot B: one table, by blow and by the round's tier.

namespace game {

enum class BlowOnB { Punch, PowerPunch, Kick, PowerKick, JabCross, FlipKick, LegSweep };

/// The damage of `blow` in scene `scene_no`: tier 1 in scenes 3 to 5, tier 2 in 6 to
/// 9, tier 3 in 10 to 12; outside them only the jab cross costs anything.
float damage_to_B(BlowOnB blow, int scene_no);

}  // namespace game
