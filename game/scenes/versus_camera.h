#pragma once
// The versus fight's camera. Both players' controls fill the screen's lower corners,
// so the pair is framed in the free space between the two blocks and below the
// fight's banner, whatever the window's shape: seen side on, robot A on the left as
// player 1's half is, as near as that space allows. It places the main camera after
// the follow camera has (whose special-move looks it overrules: in a fight for two
// neither player may lose sight of a robot) and before the shot director judges it.
// The space it frames holds the robots always: it widens at once to take in a robot
// thrown or stepping away, and closes in smoothly.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"
#include "game/show/framing.h"

namespace eng {
class Button;
class Camera;
class Canvas;
class Text;
}  // namespace eng

namespace game::scenes {

/// Where the picture may show the robots, in its own terms: -1..1 across (left to
/// right) and down the picture (bottom to top).
struct PictureWindow {
  glm::vec2 min{-1.0f}, max{1.0f};
};

/// The camera's place that frames `box` inside `window` of a picture of `aspect`,
/// looking along yaw `yaw` degrees and `pitch` degrees down through a vertical field
/// of `fov` degrees: as near as the window allows, the box centred in what is left.
eng::Camera::Shot fit_in_window(const framing::Bounds& box, const PictureWindow& window, float yaw, float pitch,
                                float fov, float aspect);

class VersusCamera : public eng::Component {
 public:
  std::string_view class_name() const override { return "VersusCamera"; }

  /// Player 1's and player 2's control blocks, shown or not (the space between them
  /// stays put when a control comes or goes).
  std::vector<const eng::Button*> left, right;
  /// The fight's banner: the robots stand below its letters.
  const eng::Text* banner = nullptr;

  /// Degrees the view turns from square across the line from robot A to robot B:
  /// towards robot A's back, so that its punching arm faces the lens.
  static constexpr float kTurn = 10.0f;
  static constexpr float kPitch = 8.0f;
  /// Share of the gap closed per second of game time as the pair draws together or
  /// the view turns; a robot flung wide is framed at once.
  static constexpr float kFollow = 3.0f;

  void on_start() override;
  void on_late_frame() override;

  /// The window between the blocks and below the banner, for the canvas as it is.
  PictureWindow window() const;

 private:
  eng::Camera* camera_ = nullptr;
  const eng::Canvas* canvas_ = nullptr;
  eng::GameObject* robot_A_ = nullptr;
  eng::GameObject* robot_B_ = nullptr;
  eng::GameObject* car_ = nullptr;
  bool placed_ = false;
  float yaw_ = 0.0f;
  framing::Bounds kept_;  // what is framed: the pair, let go of slowly
};

}  // namespace game::scenes
