#pragma once
// The canvas's reference frame scaled into a window: the frame grows to the window's
// shape (Canvas::frame_for), so it fills the window with no bars, and a reference
// pixel keeps its aspect.

#include <glm/glm.hpp>

namespace desk {

struct Letterbox {
  glm::vec2 origin{0.0f};  ///< where the frame's (0,0) lands, window units
  float scale = 1.0f;      ///< window units per reference pixel
  glm::vec2 frame{1920.0f, 1080.0f};  ///< the canvas frame the window shows

  /// The largest fit of the reference frame into `window`, grown to its shape.
  static Letterbox fit(glm::vec2 window);
  glm::vec2 to_canvas(glm::vec2 window_point) const { return (window_point - origin) / scale; }
  glm::vec2 to_window(glm::vec2 canvas_point) const { return origin + canvas_point * scale; }
};

}  // namespace desk
