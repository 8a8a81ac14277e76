#pragma once
// Where the advertising stand-in's overlay puts its card and its close button, in
// canvas reference pixels: the painter draws them there and the input closes the ad
// on a press there.

#include "engine/ui/widgets.h"

namespace desk {

inline constexpr eng::Rect kAdCard{{410.0f, 200.0f}, {1510.0f, 880.0f}};
inline constexpr eng::Rect kAdClose{{1400.0f, 220.0f}, {1490.0f, 310.0f}};

}  // namespace desk
