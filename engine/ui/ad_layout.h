#pragma once
// Where the advertising stand-in's overlay puts its card and its close button, in
// canvas reference pixels, for a canvas frame of any shape: centred in it, so a wide
// screen's card sits in its middle. The desktop paints them there and the input router
// closes the ad on a press there.

#include "engine/ui/widgets.h"

namespace eng {

/// The card, 1100 x 680, in the middle of `frame`.
inline Rect ad_card(glm::vec2 frame) {
  const glm::vec2 half{550.0f, 340.0f};
  const glm::vec2 mid = frame * 0.5f;
  return {mid - half, mid + half};
}

/// The close button, in the card's top right corner.
inline Rect ad_close(glm::vec2 frame) {
  const Rect card = ad_card(frame);
  return {{card.max.x - 110.0f, card.min.y + 20.0f}, {card.max.x - 20.0f, card.min.y + 110.0f}};
}

}  // namespace eng
