#pragma once
// Draws the canvas: every live widget of the scene in component order (later ones on
// top), then the advertising overlay. Reads the widgets, never changes them.

#include <string>
#include <vector>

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
  /// screen before any key is pressed); every text grows towards `least_text_size`
  /// (reference pixels) as far as its box holds it; `real_seconds` is the engine's real
  /// clock, which a refused press's shake (or flash) follows.
  void draw_widgets(const eng::Scene& scene, bool key_badges = true, float least_text_size = 0.0f,
                    double real_seconds = 0.0);
  /// The gamepad's focus: a pulsing frame around the focused button.
  void draw_focus(const eng::Button& focused, double seconds);
  void draw_ads(const eng::Ads& ads);
  /// A strip across the top of the canvas with one line for the player, over everything.
  void draw_notice(const std::string& text, float opacity);

  /// A text as last drawn: where its words went and the widget they belong to (null
  /// for the ads and the notice). Kept for the checks that texts never overlap.
  struct DrawnText {
    std::string text;
    eng::Rect quad;
    float size = 0.0f;  ///< reference pixels, as drawn
    const eng::Widget* widget = nullptr;
  };
  const std::vector<DrawnText>& drawn_texts() const { return drawn_texts_; }

 private:
  void draw(const eng::Text& t);
  void draw(const eng::Image& i);
  void draw(const eng::Button& b);
  void draw(const eng::Slider& s);
  /// A refused press's answer, 1 at the press dying to 0: how far the button is shaken
  /// aside, or with reduced motion how much its face flashes.
  float refusal(const eng::Button& b) const;
  glm::vec2 shake(const eng::Button& b) const;
  /// How wide `s` is on one line in bold at `size` (times the text size), in reference pixels.
  float one_line_width(const std::string& s, float size);
  /// One text in `box`: shrunk to fit its width, aligned, with a drop shadow (an
  /// outline in high contrast; `banner`: a deeper shadow too) in the same layer.
  void text(const std::string& s, const eng::Rect& box, float size, glm::vec4 color, TextCache::Weight weight,
            int align, bool banner = false);

  CanvasPainter& painter_;
  TextCache& texts_;
  // The scene canvas's choices, read once a frame.
  bool key_hints_ = true;
  float text_scale_ = 1.0f;
  float least_text_size_ = 0.0f;
  bool high_contrast_ = false;
  bool reduced_motion_ = false;
  double now_ = 0.0;
  const eng::Widget* drawing_ = nullptr;
  std::vector<DrawnText> drawn_texts_;
};

}  // namespace desk
