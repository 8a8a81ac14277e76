#pragma once
// The captions' place on a screen: a dark strip with up to two lines of words,
// hidden until something is said while the player's captions are on.

#include <glm/glm.hpp>

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace game::scenes {

/// Builds the strip of `size` centred at `centre` (reference pixels) under `canvas`,
/// with its Captions component. Build it after what it must lie over; leave it room
/// for two lines.
void add_captions(eng::Scene& scene, eng::GameObject& canvas, glm::vec2 centre, glm::vec2 size);

}  // namespace game::scenes
