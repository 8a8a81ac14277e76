#include "game/scenes/fight_pad.h"

#include <string>

#include "engine/ui/input_router.h"
#include "game/settings/settings.h"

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
  // Player 2's pad in a versus fight plays robot B by its block's own keys: A punch, B
  // kick, Y inverted kick, the right shoulder leg sweep, the D-pad steps (robot B faces
  // left: left walks in), Start the pause.
  auto key = [](const char* control) { return std::string(settings::find_control(control)->default_key); };
  router.set_second_pad_layout({
      {PadButton::A, key("p2_punch")},
      {PadButton::B, key("p2_kick")},
      {PadButton::Y, key("p2_inverted_kick")},
      {PadButton::RightShoulder, key("p2_leg_sweep")},
      {PadButton::Left, key("p2_forward")},
      {PadButton::Right, key("p2_back")},
      {PadButton::Start, "Esc"},
  });
}

}  // namespace game::scenes
