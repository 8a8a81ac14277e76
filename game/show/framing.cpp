#include "game/show/framing.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/visual.h"
#include "engine/ui/widgets.h"

namespace game::framing {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// A blow's close-up: a long lens, the pair taking about three fifths of the height.
constexpr float kCloseFov = 38.0f;
constexpr float kCloseRoom = 2.0f;  // the picture's height over the pair's, at the pair
constexpr float kLeastRoom = 1.25f;
constexpr float kShorterShare = 0.34f;  // of the picture's height, for the shorter robot
// After a knock-out: a little wider, the winner about half the picture's height.
constexpr float kEndFov = 40.0f;
constexpr float kEndRoom = 2.0f;
// Where the winner stands across the picture (-1 left edge, 1 right edge) and how far
// the view swings with the drift, in degrees.
constexpr float kWinnerAcross = 0.42f;
constexpr float kDriftDegrees = 9.0f;
// Below this the shot is too narrow for one robot not to stand before the other.
constexpr float kSideOnAtLeast = 0.85f;  // sine of the angle between view and line
constexpr float kTallEnough = 0.28f;
constexpr float kOverlapAtMost = 0.3f;  // of the farther robot's rectangle under the nearer's
constexpr float kCore = 0.45f;
constexpr float kLeanDegrees = 30.0f;
constexpr float kLeanMost = 60.0f;
constexpr float kAcrossRoom = 1.1f;  // the picture's width over the pair's
// How many of the best close-ups are tried at other places, and what a robot's share
// under the controls costs against its share seen.
constexpr std::size_t kPlacedShots = 4;
constexpr float kCoverCost = 15.0f;

void walk(const eng::GameObject& o, std::vector<Part>& out);
void walk_children(const eng::GameObject& o, std::vector<Part>& out) {
  for (const eng::GameObject* c : o.children()) walk(*c, out);
}

void walk(const eng::GameObject& o, std::vector<Part>& out) {
  if (!o.active()) return;
  if (const auto* v = o.get<eng::Visual>(); v && v->color.a > 0.0f) {
    const glm::vec3 extent = v->mesh == eng::Visual::Mesh::Sphere ? glm::vec3(v->size.x) : v->size;
    const glm::mat4 model = glm::scale(glm::translate(o.world_matrix(), v->center), extent);
    Part part;
    for (int i = 0; i < 8; ++i) {
      const glm::vec4 corner{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1.0f};
      part.corners[static_cast<std::size_t>(i)] = glm::vec3(model * corner);
    }
    // A flat part (a decal's zero depth) has no inverse: it hides nothing.
    if (std::abs(glm::determinant(model)) < 1e-9f) return walk_children(o, out);
    part.to_unit = glm::inverse(model);
    part.ball = v->mesh == eng::Visual::Mesh::Sphere;
    out.push_back(part);
  }
  walk_children(o, out);
}

// The coarse picture seen_shares draws, cells across and down.
constexpr int kCellsX = 128, kCellsY = 72;

// How far along `dir` (from `from`, both in the part's unit space) the ray meets the
// part, or a huge number.
float meet(const Part& part, const glm::vec3& from, const glm::vec3& dir) {
  constexpr float kMiss = 1e9f;
  if (part.ball) {
    const float a = glm::dot(dir, dir), b = glm::dot(from, dir), c = glm::dot(from, from) - 0.25f;
    const float d = b * b - a * c;
    if (d < 0.0f || a <= 0.0f) return kMiss;
    const float t = (-b - std::sqrt(d)) / a;
    return t > 0.0f ? t : kMiss;
  }
  float lo = 0.0f, hi = kMiss;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(dir[i]) < 1e-9f) {
      if (std::abs(from[i]) > 0.5f) return kMiss;
      continue;
    }
    float t0 = (-0.5f - from[i]) / dir[i], t1 = (0.5f - from[i]) / dir[i];
    if (t0 > t1) std::swap(t0, t1);
    lo = std::max(lo, t0), hi = std::min(hi, t1);
    if (lo > hi) return kMiss;
  }
  return lo;
}

glm::vec3 flat(glm::vec3 v) {
  v.y = 0.0f;
  const float len = glm::length(v);
  return len > 1e-4f ? v / len : glm::vec3(0.0f, 0.0f, 1.0f);
}

// The 8 corners of a box.
template <class F>
void corners(const Bounds& b, F&& f) {
  for (int i = 0; i < 8; ++i)
    f(glm::vec3((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z));
}

// How far from `centre` a camera looking along `along` must stand for `box` to take
// `room` times less than the picture's height and fit across it (`nearer` times that,
// the box's own depth kept).
float distance_for(const Bounds& box, const glm::vec3& along, float fov, float aspect, float room,
                   float nearer = 1.0f) {
  const glm::vec3 across = glm::normalize(glm::cross(kUp, along));
  const glm::vec3 c = box.centre();
  float half_across = 0.0f, half_deep = 0.0f;
  corners(box, [&](const glm::vec3& p) {
    half_across = std::max(half_across, std::abs(glm::dot(p - c, across)));
    half_deep = std::max(half_deep, std::abs(glm::dot(p - c, along)));
  });
  const float t = std::tan(glm::radians(fov) * 0.5f);
  const float for_height = box.height() * room * 0.5f / t;
  const float for_width = half_across * kAcrossRoom / (t * aspect);
  return std::max(for_height, for_width) * nearer + half_deep;
}

}  // namespace

void Bounds::add(const glm::vec3& p) {
  if (empty) {
    min = max = p;
    empty = false;
    return;
  }
  min = glm::min(min, p);
  max = glm::max(max, p);
}

void Bounds::add(const Bounds& b) {
  if (b.empty) return;
  add(b.min);
  add(b.max);
}

std::vector<Part> parts_of(const eng::GameObject& robot) {
  std::vector<Part> parts;
  walk(robot, parts);
  return parts;
}

Bounds bounds_of(const std::vector<Part>& parts) {
  Bounds b;
  for (const Part& p : parts)
    for (const glm::vec3& c : p.corners) b.add(c);
  return b;
}

Bounds bounds_of(const eng::GameObject& robot) { return bounds_of(parts_of(robot)); }

bool Hud::covers(glm::vec2 at) const {
  for (const glm::vec4& r : rects)
    if (at.x >= r.x && at.x <= r.z && at.y >= r.y && at.y <= r.w) return true;
  return false;
}

Hud Hud::with_room() const {
  Hud out = *this;
  for (glm::vec4& r : out.rects) r += glm::vec4(-kControlsRoom, -kControlsRoom, kControlsRoom, kControlsRoom);
  return out;
}

Hud hud_of(const eng::Scene& scene) {
  Hud hud;
  const auto* canvas = scene.find_component<eng::Canvas>();
  const glm::vec2 frame = canvas ? canvas->frame : eng::Canvas::reference;
  hud.aspect = frame.x / frame.y;
  // The canvas counts down from the top; the picture up from the bottom.
  for (const eng::Rect& r : eng::covering_rects(scene))
    hud.rects.push_back({2.0f * r.min.x / frame.x - 1.0f, 1.0f - 2.0f * r.max.y / frame.y,
                         2.0f * r.max.x / frame.x - 1.0f, 1.0f - 2.0f * r.min.y / frame.y});
  return hud;
}

Shares seen_shares(const eng::Camera::Shot& shot, float aspect, const std::vector<Part>& a,
                   const std::vector<Part>& b, const Hud* hud) {
  const glm::quat back = glm::inverse(shot.rotation);
  const float t = std::tan(glm::radians(shot.fov) * 0.5f);
  // Per cell: how deep the nearest part of each robot lies along the ray through it.
  std::vector<float> near_a(kCellsX * kCellsY, 1e9f), near_b(kCellsX * kCellsY, 1e9f);
  const auto draw = [&](const std::vector<Part>& parts, std::vector<float>& depth) {
    for (const Part& part : parts) {
      glm::vec2 lo{1e9f}, hi{-1e9f};
      bool behind = false;
      for (const glm::vec3& p : part.corners) {
        const glm::vec3 local = back * (p - shot.position);
        if (local.z < 0.05f) behind = true;
        const float z = std::max(local.z, 0.05f);
        const glm::vec2 at{local.x / (z * t * aspect), local.y / (z * t)};
        lo = glm::min(lo, at), hi = glm::max(hi, at);
      }
      if (behind) lo = glm::vec2(-1.0f), hi = glm::vec2(1.0f);  // reaching past the lens: any cell
      const int x0 = std::max(0, static_cast<int>((lo.x + 1.0f) * 0.5f * kCellsX));
      const int x1 = std::min(kCellsX - 1, static_cast<int>((hi.x + 1.0f) * 0.5f * kCellsX));
      const int y0 = std::max(0, static_cast<int>((lo.y + 1.0f) * 0.5f * kCellsY));
      const int y1 = std::min(kCellsY - 1, static_cast<int>((hi.y + 1.0f) * 0.5f * kCellsY));
      const glm::vec3 from = glm::vec3(part.to_unit * glm::vec4(shot.position, 1.0f));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          // The ray through the cell's middle, one unit deep per unit along it.
          const glm::vec2 at{(static_cast<float>(x) + 0.5f) / kCellsX * 2.0f - 1.0f,
                             (static_cast<float>(y) + 0.5f) / kCellsY * 2.0f - 1.0f};
          const glm::vec3 ray = shot.rotation * glm::vec3(at.x * t * aspect, at.y * t, 1.0f);
          const float z = meet(part, from, glm::vec3(part.to_unit * glm::vec4(ray, 0.0f)));
          float& d = depth[static_cast<std::size_t>(y * kCellsX + x)];
          d = std::min(d, z);
        }
    }
  };
  draw(a, near_a);
  draw(b, near_b);
  float own_a = 0.0f, seen_a = 0.0f, own_b = 0.0f, seen_b = 0.0f, under_a = 0.0f, under_b = 0.0f;
  int low_a = kCellsY, high_a = -1, low_b = kCellsY, high_b = -1;
  for (std::size_t i = 0; i < near_a.size(); ++i) {
    const int row = static_cast<int>(i) / kCellsX, column = static_cast<int>(i) % kCellsX;
    const bool a_here = near_a[i] < 1e8f, b_here = near_b[i] < 1e8f;
    const bool under = (a_here || b_here) && hud &&
                       hud->covers({(static_cast<float>(column) + 0.5f) / kCellsX * 2.0f - 1.0f,
                                    (static_cast<float>(row) + 0.5f) / kCellsY * 2.0f - 1.0f});
    if (a_here) {
      own_a += 1.0f, seen_a += near_a[i] <= near_b[i] ? 1.0f : 0.0f, under_a += under ? 1.0f : 0.0f;
      low_a = std::min(low_a, row), high_a = std::max(high_a, row);
    }
    if (b_here) {
      own_b += 1.0f, seen_b += near_b[i] <= near_a[i] ? 1.0f : 0.0f, under_b += under ? 1.0f : 0.0f;
      low_b = std::min(low_b, row), high_b = std::max(high_b, row);
    }
  }
  const auto rows = [](int low, int high) { return high < low ? 0.0f : static_cast<float>(high - low + 1) / kCellsY; };
  Shares out;
  out.seen = {own_a > 0.0f ? seen_a / own_a : 0.0f, own_b > 0.0f ? seen_b / own_b : 0.0f};
  out.tall = {rows(low_a, high_a), rows(low_b, high_b)};
  out.covered = {own_a > 0.0f ? under_a / own_a : 0.0f, own_b > 0.0f ? under_b / own_b : 0.0f};
  return out;
}

float most_covered(const eng::Camera::Shot& shot, const Hud& hud, const std::vector<Part>& a,
                   const std::vector<Part>& b) {
  // Most shots put no part near a control: the parts' boxes in the picture tell so
  // without the coarse picture.
  const glm::quat back = glm::inverse(shot.rotation);
  const float t = std::tan(glm::radians(shot.fov) * 0.5f);
  const auto near_controls = [&](const Part& part) {
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (const glm::vec3& p : part.corners) {
      const glm::vec3 local = back * (p - shot.position);
      if (local.z < 0.05f) return true;
      const glm::vec2 at{local.x / (local.z * t * hud.aspect), local.y / (local.z * t)};
      lo = glm::min(lo, at), hi = glm::max(hi, at);
    }
    for (const glm::vec4& r : hud.rects)
      if (lo.x <= r.z && hi.x >= r.x && lo.y <= r.w && hi.y >= r.y) return true;
    return false;
  };
  if (std::none_of(a.begin(), a.end(), near_controls) && std::none_of(b.begin(), b.end(), near_controls))
    return 0.0f;
  const glm::vec2 c = seen_shares(shot, hud.aspect, a, b, &hud).covered;
  return std::max(c.x, c.y);
}

Seen seen(const eng::Camera::Shot& shot, float aspect, const Bounds& robot) {
  Seen s;
  if (robot.empty) return s;
  const glm::quat back = glm::inverse(shot.rotation);
  const float t = std::tan(glm::radians(shot.fov) * 0.5f);
  float low = 1.0f, high = -1.0f;
  bool whole = true;
  corners(robot, [&](const glm::vec3& p) {
    const glm::vec3 local = back * (p - shot.position);
    if (local.z < 0.1f) {
      whole = false;
      return;
    }
    const float x = local.x / (local.z * t * aspect), y = local.y / (local.z * t);
    if (std::abs(x) > 0.98f || std::abs(y) > 0.98f) whole = false;
    low = std::min(low, std::clamp(y, -1.0f, 1.0f));
    high = std::max(high, std::clamp(y, -1.0f, 1.0f));
  });
  s.height = std::max(0.0f, (high - low) * 0.5f);
  s.whole = whole;
  return s;
}

namespace {
// A box's rectangle in the picture (-1..1 each way) and its depth.
struct Flat {
  glm::vec2 min{1e9f}, max{-1e9f};
  float depth = 0.0f;
  float area() const { return std::max(0.0f, max.x - min.x) * std::max(0.0f, max.y - min.y); }
};
Flat flatten(const eng::Camera::Shot& shot, float aspect, const Bounds& box) {
  Flat f;
  const glm::quat back = glm::inverse(shot.rotation);
  const float t = std::tan(glm::radians(shot.fov) * 0.5f);
  corners(box, [&](const glm::vec3& p) {
    const glm::vec3 local = back * (p - shot.position);
    const float z = std::max(local.z, 0.1f);
    const glm::vec2 at{local.x / (z * t * aspect), local.y / (z * t)};
    f.min = glm::min(f.min, at);
    f.max = glm::max(f.max, at);
  });
  f.depth = (back * (box.centre() - shot.position)).z;
  return f;
}
}  // namespace

float hidden_share(const eng::Camera::Shot& shot, float aspect, const Bounds& a, const Bounds& b) {
  if (a.empty || b.empty) return 0.0f;
  // Their cores: reaching limbs stretch a box far past the body they belong to.
  const auto core = [](Bounds box) {
    const glm::vec3 c = box.centre();
    for (int i : {0, 2}) {
      box.min[i] = c[i] + (box.min[i] - c[i]) * kCore;
      box.max[i] = c[i] + (box.max[i] - c[i]) * kCore;
    }
    return box;
  };
  const Flat fa = flatten(shot, aspect, core(a)), fb = flatten(shot, aspect, core(b));
  const Flat& near = fa.depth < fb.depth ? fa : fb;
  const Flat& far = fa.depth < fb.depth ? fb : fa;
  Flat both;
  both.min = glm::max(near.min, far.min);
  both.max = glm::min(near.max, far.max);
  return far.area() > 0.0f ? both.area() / far.area() : 0.0f;
}

bool shows_both(const eng::Camera::Shot& shot, float aspect, const Bounds& a, const Bounds& b) {
  const Seen sa = seen(shot, aspect, a), sb = seen(shot, aspect, b);
  if (!sa.whole || !sb.whole || sa.height < kTallEnough || sb.height < kTallEnough) return false;
  const glm::vec3 view = flat(shot.rotation * glm::vec3(0.0f, 0.0f, 1.0f));
  const glm::vec3 line = flat(b.centre() - a.centre());
  return glm::length(glm::cross(view, line)) >= kSideOnAtLeast && hidden_share(shot, aspect, a, b) <= kOverlapAtMost;
}

eng::Camera::Shot looking(const glm::vec3& eye, const glm::vec3& target, float fov) {
  glm::vec3 f = target - eye;
  f = glm::dot(f, f) > 1e-12f ? glm::normalize(f) : glm::vec3(0.0f, 0.0f, 1.0f);
  glm::vec3 r = glm::cross(kUp, f);
  r = glm::dot(r, r) > 1e-12f ? glm::normalize(r) : glm::vec3(1.0f, 0.0f, 0.0f);
  return {eye, glm::quat_cast(glm::mat3(r, glm::cross(f, r), f)), fov};
}

eng::Camera::Shot two_shot(const Bounds& a, const Bounds& b, const CloseUp& how, float aspect) {
  Bounds pair = a;
  pair.add(b);
  const glm::vec3 line = flat(b.centre() - a.centre());
  glm::vec3 out = glm::cross(kUp, line);  // square to the line between them
  if (glm::dot(out, how.side) < 0.0f) out = -out;
  // Turned towards the lower of the two (crouched in a sweep, thrown by a finisher):
  // nearer the lens it is bigger and stands in front, not behind.
  const float ha = a.height(), hb = b.height(), high = std::max({ha, hb, 1e-3f});
  const float lower = kLeanDegrees * std::clamp(2.0f * std::abs(ha - hb) / high, 0.0f, 1.0f);
  const float lean = std::clamp((ha < hb ? lower : -lower) + how.towards_a, -kLeanMost, kLeanMost);
  const float sign = glm::dot(glm::cross(out, -line), kUp) > 0.0f ? 1.0f : -1.0f;  // towards robot a
  out = glm::vec3(glm::rotate(glm::mat4(1.0f), glm::radians(sign * lean), kUp) * glm::vec4(out, 0.0f));
  const glm::vec3 along = -out;
  const glm::vec3 aim = pair.centre();
  // Nearer when one of them is low: the shorter keeps a third of the picture's height.
  const float shorter = std::min(ha, hb), pair_height = std::max(pair.height(), 1e-3f);
  const float room = std::clamp(shorter / (kShorterShare * pair_height), kLeastRoom, kCloseRoom);
  const float d = distance_for(pair, along, kCloseFov, aspect, room, how.nearer * how.back);
  // Above the chests, looking down: the mat reads as a floor and a limb on it is seen.
  const glm::vec3 eye = aim - along * d + glm::vec3(0.0f, how.rise * pair.height(), 0.0f);
  const eng::Camera::Shot centred = looking(eye, aim, kCloseFov);
  const float turn = std::atan(how.across * std::tan(glm::radians(kCloseFov) * 0.5f) * aspect);
  return {eye, centred.rotation * glm::angleAxis(-turn, kUp), kCloseFov};
}

namespace {

// Both tall enough first; then the fight's own side, a square look, the lower eye, the
// whole pair in the picture and its middle win a tie; a share under the controls costs
// more than it would be seen.
float score_of(const CloseUp& c, const Shares& shown, const glm::vec3& side) {
  const float tall = std::min(shown.tall.x, shown.tall.y);
  return std::min(shown.seen.x, shown.seen.y) + (tall >= kTallEnough ? 1.0f : tall) +
         (glm::dot(c.side, side) > 0.0f ? 0.01f : 0.0f) - std::abs(c.towards_a) * 0.0002f -
         (c.rise - 0.35f) * 0.01f - std::abs(1.0f - c.nearer * c.back) * 0.2f - std::abs(c.across) * 0.02f -
         kCoverCost * std::max(shown.covered.x, shown.covered.y);
}

struct Scored {
  CloseUp how;
  float score;
};

// The best of `base` moved across the picture and back.
Scored place(const std::vector<Part>& a, const std::vector<Part>& b, const Bounds& ba, const Bounds& bb,
             const CloseUp& base, const glm::vec3& side, float aspect, const Hud& hud) {
  // Room kept about the controls: the robots move on while the shot follows.
  const Hud room = hud.with_room();
  Scored best{base, -1e9f};
  for (const float across : {0.0f, -0.12f, -0.24f, -0.36f, 0.12f, 0.24f})
    for (const float back : {1.0f, 1.15f, 1.3f, 1.5f, 1.75f}) {
      CloseUp c = base;
      c.across = across;
      c.back = back;
      const float s = score_of(c, seen_shares(two_shot(ba, bb, c, aspect), hud.aspect, a, b, &room), side);
      if (s > best.score) best = {c, s};
    }
  return best;
}

}  // namespace

CloseUp best_close_up(const std::vector<Part>& a, const std::vector<Part>& b, const glm::vec3& side, float aspect,
                      const Hud& hud) {
  const Bounds ba = bounds_of(a), bb = bounds_of(b);
  std::vector<Scored> shots;
  for (const float nearer : {1.0f, 0.85f})
    for (const float rise : {0.35f, 0.9f, 1.8f})
      for (const float way : {1.0f, -1.0f})
        for (const float lean : {0.0f, 15.0f, -15.0f, 30.0f, -30.0f, 45.0f, -45.0f}) {
          const CloseUp c{side * way, lean, rise, nearer};
          shots.push_back({c, score_of(c, seen_shares(two_shot(ba, bb, c, aspect), aspect, a, b), side)});
        }
  std::stable_sort(shots.begin(), shots.end(), [](const Scored& l, const Scored& r) { return l.score > r.score; });
  if (hud.rects.empty()) return shots.front().how;
  // The best few, each at its best place: the controls fill the picture's corners.
  Scored best{shots.front().how, -1e9f};
  for (std::size_t i = 0; i < std::min(shots.size(), kPlacedShots); ++i)
    if (const Scored s = place(a, b, ba, bb, shots[i].how, side, aspect, hud); s.score > best.score) best = s;
  return best.how;
}

CloseUp placed_close_up(const std::vector<Part>& a, const std::vector<Part>& b, const CloseUp& how, float aspect,
                        const Hud& hud) {
  CloseUp base = how;
  base.across = 0.0f;
  base.back = 1.0f;
  return place(a, b, bounds_of(a), bounds_of(b), base, how.side, aspect, hud).how;
}

eng::Camera::Shot end_shot(const Bounds& winner, const Bounds& loser, float aspect, float drift) {
  Bounds pair = winner;
  pair.add(loser);
  // Seen from the side where the loser lies to the winner's left in the picture.
  const glm::vec3 line = flat(winner.centre() - loser.centre());
  glm::vec3 along = glm::cross(line, kUp);  // picture's right = along the line to the winner
  along = glm::normalize(glm::vec3(glm::rotate(glm::mat4(1.0f), glm::radians(kDriftDegrees * drift), kUp) *
                                   glm::vec4(along, 0.0f)));
  const glm::vec3 aim = winner.centre();
  const float d = distance_for(winner, along, kEndFov, aspect, kEndRoom);
  const glm::vec3 eye = aim - along * d + glm::vec3(0.0f, 0.3f * winner.height(), 0.0f);
  // Turned so that the winner stands right of the middle, room for the card at the left.
  const eng::Camera::Shot centred = looking(eye, aim, kEndFov);
  const float t = std::tan(glm::radians(kEndFov) * 0.5f) * aspect;
  const float turn = std::atan(kWinnerAcross * t);
  return {eye, centred.rotation * glm::angleAxis(-turn, kUp), kEndFov};
}

eng::Camera::Shot blend(const eng::Camera::Shot& from, const eng::Camera::Shot& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {glm::mix(from.position, to.position, t), glm::slerp(from.rotation, to.rotation, t),
          from.fov + (to.fov - from.fov) * t};
}

}  // namespace game::framing
