/*
 * Marks where two robots' parts fall on a coarse grid over the canvas, then tells what share of
 * each robot a rectangle would cover. The constructor projects both robots once for one shot, and
 * the queries read only the stored tables. The object is therefore a snapshot: once a robot or the
 * camera moves, a new one is needed.
 */
#include "game/show/fighters_on_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"
#include "game/show/framing.h"

namespace game {

namespace {

// Cells of this many reference pixels: fine enough for a robot's limbs.
constexpr float kCell = 12.0f;
// Nearer the lens than this a part is not placed (it fills the picture anyway).
constexpr float kNearest = 0.05f;

}  // namespace

// Rounding up keeps the partly filled last column and row: a width of 1000 gives 84 columns.
FightersOnScreen::FightersOnScreen(const eng::Camera::Shot& shot, glm::vec2 frame, const eng::GameObject& a,
                                   const eng::GameObject& b)
    : frame_(frame),
      columns_(std::max(1, static_cast<int>(std::ceil(frame.x / kCell)))),
      rows_(std::max(1, static_cast<int>(std::ceil(frame.y / kCell)))) {
  draw(shot, a, 0);
  draw(shot, b, 1);
}

FightersOnScreen FightersOnScreen::of(const eng::Camera& camera, const eng::GameObject& a, const eng::GameObject& b) {
  const auto* canvas = camera.scene().find_component<eng::Canvas>();
  return FightersOnScreen(camera.picture(), canvas ? canvas->frame : eng::Canvas::reference, a, b);
}

// Each robot's cells are kept as a table of running sums (the cells above and left of
// each corner), so any rectangle is counted in four look-ups.
void FightersOnScreen::draw(const eng::Camera::Shot& shot, const eng::GameObject& robot, int which) {
  std::vector<std::uint8_t> mark(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
  const glm::quat back = glm::inverse(shot.rotation);
  const float t = std::tan(glm::radians(shot.fov) * 0.5f);
  const float aspect = frame_.x / frame_.y;
  for (const framing::Part& part : framing::parts_of(robot)) {
    // A part becomes the upright rectangle around its projected corners, so a slanted limb marks
    // more cells than it fills.
    glm::vec2 lo{1e9f}, hi{-1e9f};
    bool behind = false;
    for (const glm::vec3& p : part.corners) {
      const glm::vec3 local = back * (p - shot.position);
      if (local.z < kNearest) behind = true;
      // The picture's -1..1 (y up) to the canvas's pixels (y down).
      const float z = std::max(local.z, kNearest);
      const glm::vec2 at{(local.x / (z * t * aspect) + 1.0f) * 0.5f * frame_.x,
                         (1.0f - local.y / (z * t)) * 0.5f * frame_.y};
      lo = glm::min(lo, at), hi = glm::max(hi, at);
    }
    // One corner too near drops the whole part; the clamped depth above only keeps the division
    // sound until then.
    if (behind) continue;
    // Cell c has its middle at (c + 0.5) * 12, and a cell is taken when its middle lies inside.
    // From 20 to 50 that is cells 2 and 3, with middles at 30 and 42. Clamping to the grid leaves
    // an empty range for a part outside the picture.
    const int c0 = std::max(0, static_cast<int>(std::ceil(lo.x / kCell - 0.5f)));
    const int c1 = std::min(columns_ - 1, static_cast<int>(std::floor(hi.x / kCell - 0.5f)));
    const int r0 = std::max(0, static_cast<int>(std::ceil(lo.y / kCell - 0.5f)));
    const int r1 = std::min(rows_ - 1, static_cast<int>(std::floor(hi.y / kCell - 0.5f)));
    // Cells are set, not added to, so overlapping parts count once.
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) mark[static_cast<std::size_t>(r * columns_ + c)] = 1;
  }
  // The extra row and column stay zero, so rectangles touching the top or left edge need no
  // special case.
  sums_[which].assign(static_cast<std::size_t>(columns_ + 1) * static_cast<std::size_t>(rows_ + 1), 0);
  auto& s = sums_[which];
  const auto at = [&](int r, int c) -> int& { return s[static_cast<std::size_t>(r * (columns_ + 1) + c)]; };
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < columns_; ++c)
      at(r + 1, c + 1) = mark[static_cast<std::size_t>(r * columns_ + c)] + at(r, c + 1) + at(r + 1, c) - at(r, c);
  // Only cells inside the frame are in this total, so shares are of what the picture shows of the
  // robot.
  drawn_[which] = static_cast<float>(at(rows_, columns_));
}

glm::vec2 FightersOnScreen::covered(const eng::Rect& rect) const {
  glm::vec2 out{0.0f};
  // The cells whose middles the rectangle holds.
  const int c0 = std::max(0, static_cast<int>(std::ceil(rect.min.x / kCell - 0.5f)));
  const int c1 = std::min(columns_ - 1, static_cast<int>(std::floor(rect.max.x / kCell - 0.5f)));
  const int r0 = std::max(0, static_cast<int>(std::ceil(rect.min.y / kCell - 0.5f)));
  const int r1 = std::min(rows_ - 1, static_cast<int>(std::floor(rect.max.y / kCell - 0.5f)));
  if (c0 > c1 || r0 > r1) return out;
  for (int which = 0; which < 2; ++which) {
    // A robot with no cells keeps a share of 0, which also avoids dividing by zero.
    if (drawn_[which] <= 0.0f) continue;
    const auto& s = sums_[which];
    const auto at = [&](int r, int c) { return s[static_cast<std::size_t>(r * (columns_ + 1) + c)]; };
    // Taking off the strips above and to the left removes their shared corner twice, so it is
    // added back once.
    const int inside = at(r1 + 1, c1 + 1) - at(r0, c1 + 1) - at(r1 + 1, c0) + at(r0, c0);
    out[which] = static_cast<float>(inside) / drawn_[which];
  }
  return out;
}

float FightersOnScreen::most_covered(const eng::Rect& r) const {
  const glm::vec2 c = covered(r);
  return std::max(c.x, c.y);
}

// Finds the least cover among the centres, then returns the first one within slack of it, so the
// caller's order is its preference. With covers 0.30, 0.12 and 0.10 and a slack of 0.05, the
// second wins. With no centres it gives the frame's middle.
glm::vec2 FightersOnScreen::clearest(std::span<const glm::vec2> centres, glm::vec2 size, float slack) const {
  if (centres.empty()) return frame_ * 0.5f;
  const auto rect_at = [&](glm::vec2 c) { return eng::Rect{c - size * 0.5f, c + size * 0.5f}; };
  float least = 1e9f;
  for (glm::vec2 c : centres) least = std::min(least, most_covered(rect_at(c)));
  for (glm::vec2 c : centres)
    if (most_covered(rect_at(c)) <= least + slack) return c;
  return centres.front();
}

}  // namespace game
