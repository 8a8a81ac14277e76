#pragma once
// Where the two robots are drawn on the screen, in the canvas's own frame: a coarse grid
// of the frame whose cells say which robot the main camera's picture draws there (each
// part by the rectangle its box takes in the picture, so a little more than its
// pixels). What is laid over the fight (the K.O. letters, the round's card) is placed by
// it beside the fighters rather than over them. Pure geometry: nothing is changed.

#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/camera.h"
#include "engine/ui/widgets.h"

namespace eng {
class GameObject;
}

namespace game {

class FightersOnScreen {
 public:
  /// The robots as `shot` draws them on a canvas of `frame` (reference pixels).
  FightersOnScreen(const eng::Camera::Shot& shot, glm::vec2 frame, const eng::GameObject& a,
                   const eng::GameObject& b);
  /// As `camera` draws them now on its scene's canvas.
  static FightersOnScreen of(const eng::Camera& camera, const eng::GameObject& a, const eng::GameObject& b);

  /// The share of robot a's (x) and robot b's (y) cells that `r` lies over.
  glm::vec2 covered(const eng::Rect& r) const;
  /// The larger of the two.
  float most_covered(const eng::Rect& r) const;

  /// Of `centres`, where a rectangle of `size` hides the least of either robot; of
  /// those within `slack` of the least, the first (the caller lists them by liking).
  glm::vec2 clearest(std::span<const glm::vec2> centres, glm::vec2 size, float slack = 0.005f) const;

  glm::vec2 frame() const { return frame_; }

 private:
  void draw(const eng::Camera::Shot& shot, const eng::GameObject& robot, int which);

  glm::vec2 frame_{eng::Canvas::reference};
  int columns_ = 0, rows_ = 0;
  std::vector<int> sums_[2];  // per robot: its cells above and left of each corner
  glm::vec2 drawn_{0.0f};     // cells of each
};

}  // namespace game
