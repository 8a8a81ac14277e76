#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace eng {

Volume& add_box_volume(GameObject& object, const glm::vec3& half_extents, const glm::vec3& center) {
  auto& v = object.add<Volume>();
  v.shape = Volume::Shape::Box;
  v.half_extents = half_extents;
  v.center = center;
  return v;
}


const std::string& Volume::tag() const { return object().tag; }
glm::vec3 Volume::world_center() const { return object().position() + object().rotation() * center; }

Body* find_body(GameObject& object) { return object.get_in_ancestors<Body>(); }

namespace {

using Placed = Physics::Placed;

// Edges that are nearly parallel give a near-zero cross axis; the slack keeps the
// box test from calling them separated on rounding noise.
constexpr float kParallelSlack = 1e-6f;

// Closest point of the box to the sphere's centre, found in the box's own frame.
bool sphere_meets_box(const Placed& s, const Placed& box) {
  const glm::vec3 d = s.center - box.center;
  float dist2 = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const float along = glm::dot(d, box.axes[i]);
    const float out = std::abs(along) - box.half[i];
    if (out > 0.0f) dist2 += out * out;
  }
  return dist2 <= s.radius * s.radius;
}

// Separating axis test over the 15 candidate axes: 3 face normals of each box and
// the 9 cross products of their edges. Work is done in a's frame.
bool boxes_meet(const Placed& a, const Placed& b) {
  float r[3][3];
  float abs_r[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      abs_r[i][j] = std::abs(r[i][j]) + kParallelSlack;
    }
  const glm::vec3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
  const glm::vec3& ea = a.half;
  const glm::vec3& eb = b.half;

  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * abs_r[i][0] + eb[1] * abs_r[i][1] + eb[2] * abs_r[i][2];
    if (std::abs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * abs_r[0][j] + ea[1] * abs_r[1][j] + ea[2] * abs_r[2][j];
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = ea[i1] * abs_r[i2][j] + ea[i2] * abs_r[i1][j];
      const float rb = eb[j1] * abs_r[i][j2] + eb[j2] * abs_r[i][j1];
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

// Distance along a unit ray to the shape, 0 when the ray starts inside; none past `max`.
std::optional<float> ray_distance(const Placed& v, const glm::vec3& origin, const glm::vec3& dir, float max) {
  if (v.shape == Volume::Shape::Sphere) {
    const glm::vec3 m = origin - v.center;
    const float c = glm::dot(m, m) - v.radius * v.radius;
    if (c <= 0.0f) return 0.0f;
    const float b = glm::dot(m, dir);
    if (b > 0.0f) return std::nullopt;  // outside and pointing away
    const float disc = b * b - c;
    if (disc < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(disc);
    if (t > max) return std::nullopt;
    return t;
  }
  // Slabs of the box, in its own frame.
  const glm::vec3 m = origin - v.center;
  float near = 0.0f;
  float far = max;
  for (int i = 0; i < 3; ++i) {
    const float o = glm::dot(m, v.axes[i]);
    const float d = glm::dot(dir, v.axes[i]);
    const float h = v.half[i];
    if (std::abs(d) < 1e-12f) {
      if (std::abs(o) > h) return std::nullopt;  // parallel to this slab and outside it
      continue;
    }
    float t1 = (-h - o) / d;
    float t2 = (h - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    near = std::max(near, t1);
    far = std::min(far, t2);
    if (near > far) return std::nullopt;
  }
  return near;
}

}  // namespace

Physics::Placed Physics::place(const Volume& v, std::uint32_t index) {
  // One walk up the holders gives world position, rotation and the top-level object
  // together: the same chain position() and rotation() follow, without building a
  // matrix per level (this ran at two thirds of a step before).
  const GameObject* o = &v.object();
  glm::vec3 position = o->local_position;
  glm::quat rotation = o->local_rotation;
  for (const GameObject* h = o->parent(); h; h = h->parent()) {
    position = h->local_position + h->local_rotation * (h->local_scale * position);
    rotation = h->local_rotation * rotation;
    o = h;
  }
  Placed p;
  p.index = index;
  p.root = o;
  p.shape = v.shape;
  p.axes = glm::mat3_cast(glm::normalize(rotation));
  p.center = position + p.axes * v.center;
  if (v.shape == Volume::Shape::Sphere) {
    p.radius = std::max(v.radius, 0.0f);
    p.bound = p.radius;
  } else {
    p.half = glm::max(v.half_extents, glm::vec3(0.0f));
    p.bound = glm::length(p.half);
  }
  return p;
}

bool Physics::overlap(const Placed& a, const Placed& b) {
  const glm::vec3 d = b.center - a.center;
  const float reach = a.bound + b.bound;
  if (!(glm::dot(d, d) <= reach * reach)) return false;  // bounding spheres apart (or a NaN position)
  const bool a_sphere = a.shape == Volume::Shape::Sphere;
  const bool b_sphere = b.shape == Volume::Shape::Sphere;
  if (a_sphere && b_sphere) return true;  // the bounding check was the exact test
  if (a_sphere) return sphere_meets_box(a, b);
  if (b_sphere) return sphere_meets_box(b, a);
  return boxes_meet(a, b);
}

bool Physics::overlap(const Volume& a, const Volume& b) { return overlap(place(a, 0), place(b, 0)); }

void Physics::find_new_volumes() const {
  const auto& all = scene_.components();
  for (; scanned_ < all.size(); ++scanned_)
    if (auto* v = dynamic_cast<Volume*>(all[scanned_])) volumes_.push_back(v);
}

void Physics::tell(const Pair& p, TriggerCall call) const {
  // Both sides by index: a call may add components or hide objects, so the lists
  // are read afresh and each receiver is checked as it comes.
  const std::uint32_t sides[2][2] = {{p.a, p.b}, {p.b, p.a}};
  for (const auto& side : sides) {
    Volume& other = *volumes_[side[1]];
    GameObject& receiver = volumes_[side[0]]->object();
    for (std::size_t i = 0; i < receiver.components().size(); ++i) {
      Component* c = receiver.components()[i].get();
      if (c->started() && c->live()) (c->*call)(other);
    }
  }
}

void Physics::step() {
  if (stepping_) return;  // a trigger call that steps again would see half a step
  stepping_ = true;
  find_new_volumes();

  live_.clear();
  for (std::size_t i = 0; i < volumes_.size(); ++i)
    if (volumes_[i]->live()) live_.push_back(place(*volumes_[i], static_cast<std::uint32_t>(i)));

  // live_ is in volume order, so the pairs come out sorted.
  now_.clear();
  for (std::size_t i = 0; i < live_.size(); ++i)
    for (std::size_t j = i + 1; j < live_.size(); ++j)
      if (live_[i].root != live_[j].root && overlap(live_[i], live_[j])) now_.push_back({live_[i].index, live_[j].index});

  // Exits first: pairs of the last step that are not in this one, also those whose
  // volume is no longer live (only live components hear it).
  for (std::size_t i = 0, j = 0; i < touching_.size(); ++i) {
    while (j < now_.size() && now_[j] < touching_[i]) ++j;
    if (j < now_.size() && now_[j] == touching_[i]) continue;
    tell(touching_[i], &Component::on_trigger_exit);
  }

  // Enters and stays. A call may have hidden a volume since it was placed: such a
  // pair is skipped; if it was touching it stays on record so the next step exits it.
  std::size_t kept = 0;
  for (std::size_t i = 0, j = 0; i < now_.size(); ++i) {
    const Pair p = now_[i];
    while (j < touching_.size() && touching_[j] < p) ++j;
    const bool was = j < touching_.size() && touching_[j] == p;
    if (volumes_[p.a]->live() && volumes_[p.b]->live())
      tell(p, was ? &Component::on_trigger_stay : &Component::on_trigger_enter);
    else if (!was)
      continue;
    now_[kept++] = p;
  }
  now_.resize(kept);
  std::swap(now_, touching_);
  stepping_ = false;
}

std::optional<RayHit> Physics::ray_cast(const glm::vec3& origin, const glm::vec3& direction, float max_distance,
                                        const GameObject* ignore) const {
  const float len = glm::length(direction);
  if (!(len > 0.0f) || !std::isfinite(len) || !(max_distance >= 0.0f)) return std::nullopt;
  const glm::vec3 dir = direction / len;
  find_new_volumes();

  std::optional<RayHit> best;
  float best_t = std::numeric_limits<float>::infinity();
  for (Volume* v : volumes_) {
    if (!v->live() || &v->object() == ignore) continue;
    const std::optional<float> t = ray_distance(place(*v, 0), origin, dir, max_distance);
    if (t && *t < best_t) {  // ties keep the earlier volume
      best_t = *t;
      best = RayHit{v, *t, origin + dir * *t};
    }
  }
  return best;
}

}  // namespace eng
