#pragma once
// How a shot frames the fighters: their drawn bounds, how a shot shows them (how tall,
// whole or cut by the frame's edges, one standing behind the other), and the shots the
// fight cuts to where its own camera cannot show a moment (a blow's close-up, the
// winner after a knock-out). Pure geometry: no scene is changed.

#include <array>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/camera.h"

namespace eng {
class GameObject;
}

namespace game::framing {

/// A robot's drawn bounds in world space.
struct Bounds {
  glm::vec3 min{0.0f}, max{0.0f};
  bool empty = true;
  glm::vec3 centre() const { return (min + max) * 0.5f; }
  float height() const { return max.y - min.y; }
  void add(const glm::vec3& p);
  void add(const Bounds& b);
};

/// The bounds of every shown part drawn under `robot`.
Bounds bounds_of(const eng::GameObject& robot);

/// Each shown part drawn under `robot`, as its world box's corners.
using Part = std::array<glm::vec3, 8>;
std::vector<Part> parts_of(const eng::GameObject& robot);

/// How much of each robot a shot shows, estimated from a coarse picture of the
/// parts' rectangles: the share of robot a's and robot b's cells nothing of the other
/// lies in front of.
glm::vec2 seen_shares(const eng::Camera::Shot& shot, float aspect, const std::vector<Part>& a,
                      const std::vector<Part>& b);

/// What a shot shows of one robot: the share of the picture's height it spans, and
/// whether it lies wholly inside the picture.
struct Seen {
  float height = 0.0f;
  bool whole = false;
};
Seen seen(const eng::Camera::Shot& shot, float aspect, const Bounds& robot);

/// The share of the farther robot's rectangle in the picture that the nearer one's
/// covers (a rough measure of how much of it is hidden).
float hidden_share(const eng::Camera::Shot& shot, float aspect, const Bounds& a, const Bounds& b);

/// Whether a shot shows both robots well at a blow: each tall enough and whole, and
/// seen from the side enough that neither stands in front of the other.
bool shows_both(const eng::Camera::Shot& shot, float aspect, const Bounds& a, const Bounds& b);

/// A shot looking at `target` from `eye`, upright.
eng::Camera::Shot looking(const glm::vec3& eye, const glm::vec3& target, float fov);

/// The close-up of two robots: from the side of the line between them that `side`
/// points to, at chest height, near enough that the pair fills most of the picture;
/// turned towards the lower of the two, and `towards_a` degrees more towards `a`.
eng::Camera::Shot two_shot(const Bounds& a, const Bounds& b, const glm::vec3& side, float aspect,
                           float towards_a = 0.0f);

/// Which two-shot of two robots shows both best: of either side and a few turns,
/// the one whose less-seen robot is seen most (by seen_shares).
struct CloseUp {
  glm::vec3 side;
  float towards_a;
};
CloseUp best_close_up(const std::vector<Part>& a, const std::vector<Part>& b, const glm::vec3& side, float aspect);

/// The shot after a knock-out: the winner in the picture's right part, the loser
/// beside it towards the left (where the card stands), seen from the side;
/// `drift` (-1..1) swings the view a little about the pair.
eng::Camera::Shot end_shot(const Bounds& winner, const Bounds& loser, float aspect, float drift);

/// The shot between `from` and `to`: 0 gives `from`, 1 `to`.
eng::Camera::Shot blend(const eng::Camera::Shot& from, const eng::Camera::Shot& to, float t);

/// The picture's aspect the fight is framed for (the reference frame's; wider screens
/// only see more at the sides).
inline constexpr float kAspect = 16.0f / 9.0f;

}  // namespace game::framing
