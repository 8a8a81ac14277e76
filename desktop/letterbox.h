#pragma once
// The canvas's 1920 x 1080 reference frame scaled into a window with its aspect kept:
// the frame is centred, with bars left and right or above and below.

#include <glm/glm.hpp>

namespace desk {

struct Letterbox {
  glm::vec2 origin{0.0f};  ///< where the frame's (0,0) lands, window units
  float scale = 1.0f;      ///< window units per reference pixel

  /// The largest fit of the reference frame into `window`.
  static Letterbox fit(glm::vec2 window);
  glm::vec2 to_canvas(glm::vec2 window_point) const { return (window_point - origin) / scale; }
  glm::vec2 to_window(glm::vec2 canvas_point) const { return origin + canvas_point * scale; }
};

}  // namespace desk
