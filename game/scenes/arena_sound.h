#pragma once
// The sound of the arena around a fight, shared by the fight scenes and the
// entrance: the crowd (a murmur and its reactions) and, in a fight, the announcer.
// Built after the round controller and the hit receivers, so what they reset at
// start-up is what the crowd and the announcer first see.

namespace eng {
class Scene;
}

namespace game::scenes {

enum class Announced { No, Yes };

void add_arena_sound(eng::Scene& scene, Announced announced);

}  // namespace game::scenes
