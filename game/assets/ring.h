#pragma once
// The boxing ring every fight scene stands in: a raised canvas whose top is the
// ground (y = 0) with the ring's logo, an apron with steps, four corner posts with
// their pads, three ropes a side, the arena floor around it and a lighting truss
// whose lamps pool light on the mat; the stands and their crowd apart. The ring's
// object carries its ropes (RingRopes), the walkers' boundary; the rest is pure visuals.
//
// The ring is sized to hold every mark the fight uses (robot B's mark at z 4.2, the
// last kick's run-up at z -6) with room to spare.

#include <glm/glm.hpp>

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace game::assets {

inline constexpr glm::vec3 kRingCenter{-1.0f, 0.0f, -0.6f};
inline constexpr float kRingHalfSide = 6.8f;

/// Builds the ring under one top-level object named "Ring"; `corner_color` dresses
/// the posts and the canvas's edge in the opponent's colours.
eng::GameObject& build_ring(eng::Scene& scene, glm::vec4 corner_color);
/// The stands round the ring, full of a moving crowd, under `ring`.
void build_stands(eng::Scene& scene, eng::GameObject& ring);

}  // namespace game::assets
