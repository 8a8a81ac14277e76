#pragma once
// No image files ship with the game: each named picture is drawn here from shapes.
// The round thumbnails show the round's opponent in its colours from the robot look
// table, and the round's number; the end-of-round and unlock cards carry a trophy, a
// fallen robot and a padlock. A name without art of its own gets a plain pattern.

#include <string>
#include <string_view>
#include <vector>

#include "desktop/canvas_painter.h"

namespace desk {

/// Words a picture wants written over it (the number of a round thumbnail).
struct Caption {
  std::string text;
  eng::Rect box;
  float size = 0.0f;
  glm::vec4 color{1.0f};
};

/// Draws picture `name` over `r`: its ground in `ground` with corners of `radius`
/// (a mark such as the tick has none), then its art. A name without art of its own
/// gets the ground with a quiet pattern.
void draw_picture(CanvasPainter& painter, std::string_view name, const eng::Rect& r, glm::vec4 ground, float radius,
                  std::vector<Caption>& captions);
/// The art alone, over a ground already laid (a button's face); false for a name
/// without art.
bool draw_picture_art(CanvasPainter& painter, std::string_view name, const eng::Rect& r, glm::vec4 ground,
                      std::vector<Caption>& captions);

/// Whether `name` has art of its own.
bool has_picture_art(std::string_view name);
/// The round of a thumbnail's picture name ("thumb_round_4" -> 4); 0 for any other name.
int thumbnail_round(std::string_view name);

}  // namespace desk
