#pragma once
// The game's icon, drawn by code at any size: a robot's head over the ring's ropes,
// with a boxing glove raised. Shapes are distance fields, so every size is drawn
// afresh with smooth edges rather than scaled from another.

#include <cstdint>
#include <vector>

namespace icon {

/// `size` x `size` pixels, RGBA with straight alpha, rows from the top.
std::vector<std::uint8_t> draw_icon(int size);

}  // namespace icon
