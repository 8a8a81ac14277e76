#pragma once
// The orbit that Main_CircleAroundScript, Main_L1_CircleAround and movingCamInCircle
// share: one frame's turn about the vertical line through a pivot.

namespace eng {
class GameObject;
}

namespace game {

/// Turns `self` (position and orientation) by `degrees_per_second` × frame time about
/// the vertical line through `pivot`, after facing it when `face_first`. A negative
/// rate turns the other way. Without a pivot nothing moves.
void orbit_step(eng::GameObject& self, const eng::GameObject* pivot, float degrees_per_second, bool face_first);

}  // namespace game
