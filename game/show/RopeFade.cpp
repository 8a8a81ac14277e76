/*
 * Fades ring parts that block the view of a robot, by testing sight lines against them. on_start
 * gathers the visuals whose object names carry a listed prefix, each with its own alpha, so a part
 * added later is not picked up. Each late frame then draws lines from the drawn eye to points over
 * both robots' bounds, and eases a part's alpha down while one of them passes close to it.
 */
#include "game/show/RopeFade.h"

#include <algorithm>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/visual.h"
#include "engine/time/time.h"
#include "game/shared/lookup.h"
#include "game/show/framing.h"

namespace game {

namespace {

// The closing space ends the word: "Post " does not match a name starting "PostPad ", which needs
// its own entry.
constexpr std::string_view kFading[] = {"Rope ", "Post ", "PostPad "};
constexpr float kClear = 0.06f;  // units a sight line keeps from a part to see past it

bool fades(std::string_view name) {
  for (std::string_view p : kFading)
    if (name.substr(0, p.size()) == p) return true;
  return false;
}

// A part as a segment along its longest side, and its half thickness.
void as_segment(const eng::Visual& v, glm::vec3& a, glm::vec3& b, float& radius) {
  // The centre offset is applied inside the object's own space, so it turns with the object.
  const glm::mat4 m = glm::translate(v.object().world_matrix(), v.center);
  int longest = 0;
  for (int i = 1; i < 3; ++i)
    if (v.size[i] > v.size[longest]) longest = i;
  glm::vec3 half(0.0f);
  half[longest] = v.size[longest] * 0.5f;
  a = glm::vec3(m * glm::vec4(-half, 1.0f));
  b = glm::vec3(m * glm::vec4(half, 1.0f));
  radius = 0.0f;
  // The wider of the two cross sides counts: a size of (4, 0.1, 0.3) gives a radius of 0.15.
  for (int i = 0; i < 3; ++i)
    if (i != longest) radius = std::max(radius, v.size[i] * 0.5f);
}

// Points over a robot's bounds: corners, face middles and the middle.
std::vector<glm::vec3> sight_points(const framing::Bounds& b) {
  std::vector<glm::vec3> out;
  for (float x : {0.0f, 0.5f, 1.0f})
    for (float y : {0.0f, 0.5f, 1.0f})
      for (float z : {0.0f, 0.5f, 1.0f}) out.push_back(glm::mix(b.min, b.max, glm::vec3(x, y, z)));
  return out;
}

}  // namespace

// Finds s and t, the shares along each segment where the two come closest. It solves for s on the
// endless lines, derives t from it, and where t leaves 0..1 pins t to that end and solves s again.
float segment_distance(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& q0, const glm::vec3& q1) {
  const glm::vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0.0f, t = 0.0f;
  // These are squared lengths: a segment this short is taken as a point, which keeps the divisions
  // below away from zero.
  if (a <= 1e-9f && e <= 1e-9f) return glm::length(r);
  if (a <= 1e-9f) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= 1e-9f) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2), denom = a * e - b * b;
      // Parallel segments make the denominator vanish; s then starts at 0 and the checks on t
      // settle the rest.
      s = denom > 1e-9f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  return glm::length((p0 + d1 * s) - (q0 + d2 * t));
}

void RopeFade::on_start() {
  for (eng::Component* c : scene().components())
    if (auto* v = dynamic_cast<eng::Visual*>(c); v && fades(v->object().name())) parts_.push_back({v, v->color.a});
  if (eng::GameObject* cam = main_camera_object(*this)) camera_ = cam->get<eng::Camera>();
  robots_[0] = find_tagged(*this, "Robo_ACol");
  robots_[1] = find_tagged(*this, "Robo_BCol");
}

void RopeFade::on_late_frame() {
  if (!camera_ || parts_.empty()) return;
  const glm::vec3 eye = camera_->picture().position;
  std::vector<glm::vec3> targets;
  for (eng::GameObject* r : robots_)
    if (r) {
      const framing::Bounds b = framing::bounds_of(*r);
      if (!b.empty)
        for (const glm::vec3& p : sight_points(b)) targets.push_back(p);
    }
  // Capped at 1 so a long frame lands on the target instead of passing it: at a rate of 8, any
  // frame of 0.125 s or more closes the whole gap.
  const float step = std::min(1.0f, kRate * static_cast<float>(clock().real_delta()));
  for (Part& p : parts_) {
    glm::vec3 a, b;
    float radius = 0.0f;
    as_segment(*p.visual, a, b, radius);
    bool across = false;
    for (const glm::vec3& t : targets)
      if (segment_distance(eye, t, a, b) < radius + kClear) {
        across = true;
        break;
      }
    // A share of the part's own alpha: one made at 0.5 fades to 0.1.
    const float wanted = across ? kFaded * p.alpha : p.alpha;
    float& alpha = p.visual->color.a;
    alpha += (wanted - alpha) * step;
    // Easing only nears its target, so the last thousandth is closed by hand.
    if (std::abs(alpha - p.alpha) < 1e-3f) alpha = p.alpha;  // whole again: drawn solid
  }
}

}  // namespace game
