#pragma once
// The fight's keys on a gamepad: which key badge each pad button stands for on the
// fight screen. The fight canvas's buttons carry the badges; this is the pad's side.

namespace eng {
class InputRouter;
}

namespace game::scenes {

/// Gives the router the fight's pad layout (game::install does).
void install_fight_pad(eng::InputRouter& router);

}  // namespace game::scenes
