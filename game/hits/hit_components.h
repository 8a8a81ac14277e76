#pragma once
// Puts the hit receivers and the limb components on two built robots: lookAt on
// robot A, lookatMe_B on robot B, and on the limb volumes the components their
// names call for. The robots' limb volume objects are named after their tags.

namespace eng {
class GameObject;
}

namespace game {

/// `robot_A` and `robot_B` are the robots' own objects (tags "Robo_ACol", "Robo_BCol"),
/// each with its Animator already on it.
void add_hit_components(eng::GameObject& robot_A, eng::GameObject& robot_B);

}  // namespace game
