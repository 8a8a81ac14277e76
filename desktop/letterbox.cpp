/*
 * Fits the canvas to a window with one scale for both axes and centres the frame.
 */
#include "desktop/letterbox.h"

#include <algorithm>

#include "engine/ui/widgets.h"

namespace desk {

Letterbox Letterbox::fit(glm::vec2 window) {
  const glm::vec2 ref = eng::Canvas::reference;
  Letterbox box;
  // The tighter axis wins; the floor keeps to_canvas from dividing by zero.
  box.scale = std::max(std::min(window.x / ref.x, window.y / ref.y), 1e-6f);
  box.frame = eng::Canvas::frame_for(window);
  box.origin = (window - box.frame * box.scale) * 0.5f;
  return box;
}

}  // namespace desk
