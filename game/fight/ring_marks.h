#pragma once
// The marks on the ring floor that robots are snapped to, in world coordinates, and
// the one that robot B's leg attacks give robot A, local to robot A's parent.

#include <glm/glm.hpp>

namespace game {

/// Robot B's mark: where every round and every special move puts it.
inline constexpr glm::vec3 kMarkB{-1.94f, 0.0f, 4.2f};
/// Robot A's mark when a fight scene opens.
inline constexpr glm::vec3 kStartMarkA{-2.0f, 0.0f, -2.5f};
/// Robot A's marks for the flip kick, the leg sweep and the last kick.
inline constexpr glm::vec3 kFlipKickMarkA{1.8f, 0.0f, -1.1f};
inline constexpr glm::vec3 kLegSweepMarkA{-2.0f, 0.0f, 0.7f};
inline constexpr glm::vec3 kLastKickMarkA{-2.0f, 0.0f, -6.0f};
/// Robot A's mark for robot B's leg attacks, local to robot A's parent: in a fight that
/// is FrontOfOpponent, which keeps it in front of robot B.
inline constexpr glm::vec3 kLegAttackMarkA{-0.5434605f, 0.0f, 0.5314474f};

}  // namespace game
