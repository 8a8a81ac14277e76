#pragma once
// Draws the canvas: every live widget of the scene in component order (later ones on
// top), then the advertising overlay. Reads the widgets, never changes them.

#include "desktop/canvas_painter.h"
#include "desktop/text_cache.h"

namespace eng {
class Ads;
class Scene;
}  // namespace eng

namespace desk {

class WidgetPainter {
 public:
  WidgetPainter(CanvasPainter& painter, TextCache& texts) : painter_(painter), texts_(texts) {}

  /// The scene's widgets; `key_badges` false keeps every key badge off (a touch
  /// screen before any key is pressed).
  void draw_widgets(const eng::Scene& scene, bool key_badges = true);
  /// The gamepad's focus: a pulsing frame around the focused button.
  void draw_focus(const eng::Button& focused, double seconds);
  void draw_ads(const eng::Ads& ads);
  /// A strip across the top of the canvas with one line for the player, over everything.
  void draw_notice(const std::string& text, float opacity);

 private:
  void draw(const eng::Text& t);
  void draw(const eng::Image& i);
  void draw(const eng::Button& b);
  void draw(const eng::Slider& s);
  /// How wide `s` is on one line in bold at `size`, in reference pixels.
  float one_line_width(const std::string& s, float size);
  /// One text in `box`: shrunk to fit its width, aligned, with a soft drop shadow.
  void text(const std::string& s, const eng::Rect& box, float size, glm::vec4 color, TextCache::Weight weight,
            int align);

  CanvasPainter& painter_;
  TextCache& texts_;
  bool key_hints_ = true;  // the scene canvas's choice, read once a frame
};

}  // namespace desk
