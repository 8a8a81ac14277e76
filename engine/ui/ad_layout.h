#pragma once
// Where the advertising stand-in's overlay puts its card and its close button, in
// canvas reference pixels: the desktop paints them there and the input router closes
// the ad on a press there.

#include "engine/ui/widgets.h"

namespace eng {

inline constexpr Rect kAdCard{{410.0f, 200.0f}, {1510.0f, 880.0f}};
inline constexpr Rect kAdClose{{1400.0f, 220.0f}, {1490.0f, 310.0f}};

}  // namespace eng
