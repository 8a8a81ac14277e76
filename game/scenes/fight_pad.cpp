#include "game/scenes/fight_pad.h"

#include "engine/ui/input_router.h"

namespace game::scenes {

void install_fight_pad(eng::InputRouter& router) {
  using eng::PadButton;
  // The keys follow the thumbs: A punch, B kick, X jab cross, Y flip kick, the
  // shoulders power and leg sweep, the stick clicks uppercut and last kick, the D-pad
  // steps, Start the pause.
  router.set_pad_layout({
      {PadButton::A, "J"},
      {PadButton::B, "K"},
      {PadButton::X, "U"},
      {PadButton::Y, "I"},
      {PadButton::LeftShoulder, "Shift"},
      {PadButton::RightShoulder, "O"},
      {PadButton::LeftStick, "Y"},
      {PadButton::RightStick, "L"},
      {PadButton::Start, "Esc"},
      {PadButton::Left, "A"},
      {PadButton::Right, "D"},
  });
}

}  // namespace game::scenes
