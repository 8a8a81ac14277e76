#pragma once
// The console's input commands, which go the way a finger, a key and a gamepad go:
// through the engine's input router, so they meet the same hit testing, badges,
// default buttons and focus as the window does. Each answers one line.
//
//   tap X Y     a tap at (X, Y) of the 1920 x 1080 reference frame
//   tap OBJ     a tap at the centre of OBJ's widget
//   key NAME    a key by its SDL name ("Return", "Space", "J", "Left Shift")
//   pad NAME    a gamepad button (a, b, x, y, lb, rb, ls, rs, start, back, up, down,
//               left, right)
//   answer: the name of the button that took the press, or "nothing"
//   focus       the button a gamepad's A would press now, or "nothing"
//   rect OBJ    OBJ's widget rectangle in the reference frame: "x y w h"
//
// A tap, a key or a pad button is let go at the next frame, as a quick press is.

#include <string>
#include <string_view>

namespace eng {
class Engine;
}

namespace app {

/// The answer to one of the commands above, or empty when `command` is none of them.
std::string run_input_command(eng::Engine& engine, std::string_view command, std::string_view rest);

}  // namespace app
