#include "game/scenes/versus_camera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "game/assets/tags.h"
#include "game/shared/lookup.h"

namespace game::scenes {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Reference pixels kept between a robot and the controls or the banner's letters.
constexpr float kMargin = 24.0f;
// The lens keeps at least this far in front of the nearest corner it frames.
constexpr float kNearest = 1.0f;

float share(float rate, float dt) { return std::clamp(rate * dt, 0.0f, 1.0f); }

// The signed gap from `from` to `to` in degrees, the short way round.
float yaw_gap(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d < 0.0f) d += 360.0f;
  return d > 180.0f ? d - 360.0f : d;
}

// A canvas x or y (reference pixels) as a share of the picture, -1..1; y up.
float across(float x, const glm::vec2& frame) { return 2.0f * x / frame.x - 1.0f; }
float down(float y, const glm::vec2& frame) { return 1.0f - 2.0f * y / frame.y; }

}  // namespace

eng::Camera::Shot fit_in_window(const framing::Bounds& box, const PictureWindow& window, float yaw, float pitch,
                                float fov, float aspect) {
  const float y = glm::radians(yaw), p = glm::radians(pitch);
  const glm::vec3 f{std::cos(p) * std::sin(y), -std::sin(p), std::cos(p) * std::cos(y)};
  const glm::vec3 r = glm::normalize(glm::cross(kUp, f));
  const glm::vec3 u = glm::cross(f, r);
  const float tan_v = std::tan(glm::radians(fov) * 0.5f), tan_h = tan_v * aspect;
  // The window's edges as slopes from the lens: a corner q (in the lens's axes) lies
  // inside while lo <= q.x / q.z <= hi, each bound linear in the lens's place c, so the
  // farthest-forward c that keeps every corner inside comes out in closed form.
  const glm::vec2 lo{window.min.x * tan_h, window.min.y * tan_v}, hi{window.max.x * tan_h, window.max.y * tan_v};
  constexpr float kBig = std::numeric_limits<float>::max();
  glm::vec2 low_edge{kBig}, high_edge{-kBig};
  float nearest = kBig;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 q{(i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                      (i & 4) ? box.max.z : box.min.z};
    const glm::vec2 side{glm::dot(q, r), glm::dot(q, u)};
    const float deep = glm::dot(q, f);
    low_edge = glm::min(low_edge, side - lo * deep);
    high_edge = glm::max(high_edge, side - hi * deep);
    nearest = std::min(nearest, deep);
  }
  const glm::vec2 room = (low_edge - high_edge) / (hi - lo);
  const float forward = std::min({room.x, room.y, nearest - kNearest});
  // Centred in the slack the tighter direction leaves.
  const glm::vec2 at = ((high_edge + hi * forward) + (low_edge + lo * forward)) * 0.5f;
  const glm::vec3 eye = r * at.x + u * at.y + f * forward;
  return framing::looking(eye, eye + f, fov);
}

void VersusCamera::on_start() {
  if (eng::GameObject* cam = main_camera_object(*this)) camera_ = cam->get<eng::Camera>();
  canvas_ = scene().find_component<eng::Canvas>();
  robot_A_ = find_tagged(*this, tags::Robo_ACol);
  robot_B_ = find_tagged(*this, tags::Robo_BCol);
  car_ = scene().find_any("robottocar");
  placed_ = false;
}

PictureWindow VersusCamera::window() const {
  const glm::vec2 frame = canvas_ ? canvas_->frame : eng::Canvas::reference;
  float left = 0.0f, right = frame.x;
  for (const eng::Button* b : this->left) left = std::max(left, b->rect().max.x);
  for (const eng::Button* b : this->right) right = std::min(right, b->rect().min.x);
  // The banner's letters take about its font size, centred in its rectangle.
  const float top = banner ? banner->rect().centre().y + banner->font_size * 0.5f : 0.0f;
  PictureWindow w;
  w.min = {across(left + kMargin, frame), down(frame.y - kMargin, frame)};
  w.max = {across(right - kMargin, frame), down(top + kMargin, frame)};
  return w;
}

void VersusCamera::on_late_frame() {
  if (!camera_ || !robot_A_ || !robot_B_) return;
  framing::Bounds a = framing::bounds_of(*robot_A_);
  if (a.empty && car_ && car_->active()) a = framing::bounds_of(*car_);  // robot A is the car
  const framing::Bounds b = framing::bounds_of(*robot_B_);
  if (a.empty || b.empty) return;
  framing::Bounds pair = a;
  pair.add(b);
  const float dt = clock().delta();
  const bool first = !placed_;
  placed_ = true;
  if (first) {
    kept_ = pair;
  } else {
    kept_.min += (pair.min - kept_.min) * share(kFollow, dt);
    kept_.max += (pair.max - kept_.max) * share(kFollow, dt);
    kept_.add(pair);
  }
  glm::vec3 line = b.centre() - a.centre();
  line.y = 0.0f;
  if (glm::length(line) > 0.3f) {
    const float wanted = glm::degrees(std::atan2(line.x, line.z)) - 90.0f + kTurn;
    yaw_ = first ? wanted : yaw_ + yaw_gap(yaw_, wanted) * share(kFollow, dt);
  }
  const glm::vec2 frame = canvas_ ? canvas_->frame : eng::Canvas::reference;
  const eng::Camera::Shot shot = fit_in_window(kept_, window(), yaw_, kPitch, camera_->fov, frame.x / frame.y);
  camera_->object().set_position(shot.position);
  camera_->object().set_rotation(shot.rotation);
}

}  // namespace game::scenes
