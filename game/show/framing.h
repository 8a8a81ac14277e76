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
class Scene;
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

/// Each shown part drawn under `robot`: its world box's corners, and the map from the
/// world into the unit shape it is drawn from (a box -0.5..0.5, or a ball of radius 0.5).
struct Part {
  std::array<glm::vec3, 8> corners;
  glm::mat4 to_unit{1.0f};
  bool ball = false;
};
std::vector<Part> parts_of(const eng::GameObject& robot);
/// The bounds of those parts.
Bounds bounds_of(const std::vector<Part>& parts);

/// What of the picture the fight's controls take: rectangles in the picture's own
/// measure (-1..1 each way, y up), and the shape of the picture they were laid out on.
struct Hud {
  std::vector<glm::vec4> rects;  // min x, min y, max x, max y
  float aspect = 16.0f / 9.0f;
  bool covers(glm::vec2 at) const;
  /// The same controls with room about them (a share of the picture's half-width and
  /// half-height): robots moving on while a shot follows stay clear of the controls.
  Hud with_room() const;
  static constexpr float kControlsRoom = 0.08f;
};
/// The controls the scene shows now, where its canvas puts them.
Hud hud_of(const eng::Scene& scene);

/// How a shot shows two robots, from a coarse picture of the parts themselves (a ray
/// through each cell meets the nearest part of either robot): for robot a (x) and
/// robot b (y), the share of its cells nothing of the other lies in front of, the
/// share of the picture's height its cells span, and the share of its cells under
/// `hud`'s controls (none without one).
struct Shares {
  glm::vec2 seen{0.0f}, tall{0.0f}, covered{0.0f};
};
Shares seen_shares(const eng::Camera::Shot& shot, float aspect, const std::vector<Part>& a,
                   const std::vector<Part>& b, const Hud* hud = nullptr);

/// The larger of the two robots' shares under `hud`'s controls in `shot` (as
/// seen_shares counts them, in the picture `hud` was laid out on).
float most_covered(const eng::Camera::Shot& shot, const Hud& hud, const std::vector<Part>& a,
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

/// How a close-up of two robots is taken: from the side of the line between them that
/// `side` points to, turned `towards_a` degrees more towards robot a, the eye `rise`
/// times the pair's height above their middle, at `nearer` times the distance that
/// fits them (and `back` times that again, room kept from the controls), and turned so
/// that their middle stands `across` of the way from the picture's middle to its right
/// edge (left when below 0).
struct CloseUp {
  glm::vec3 side{1.0f, 0.0f, 0.0f};
  float towards_a = 0.0f;
  float rise = 0.35f;
  float nearer = 1.0f;
  float across = 0.0f;
  float back = 1.0f;
};

/// The close-up of two robots, near enough that the pair fills most of the picture
/// and the shorter of them (crouched, thrown) still stands tall in it; turned towards
/// the lower of the two (nearer the lens it is bigger and stands in front), then as
/// `how` says.
eng::Camera::Shot two_shot(const Bounds& a, const Bounds& b, const CloseUp& how, float aspect);

/// Which close-up of two robots shows both best: of either side, a few turns, heights
/// and distances, the one whose less-seen robot is seen most, both tall (by
/// seen_shares); then, of a few places across the picture and distances, the one that
/// leaves the most of them clear of `hud`'s controls.
CloseUp best_close_up(const std::vector<Part>& a, const std::vector<Part>& b, const glm::vec3& side, float aspect,
                      const Hud& hud = {});
/// `how` moved across the picture and back, so that the most of both robots is clear
/// of `hud`'s controls; seen from where it was.
CloseUp placed_close_up(const std::vector<Part>& a, const std::vector<Part>& b, const CloseUp& how, float aspect,
                        const Hud& hud);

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
