#include "game/cameras/NewLookAt.h"

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/services/named_values.h"
#include "engine/time/time.h"
#include "game/assets/tags.h"

namespace game {

namespace {
// Stick values up to this size, either way, are treated as the stick at rest.
constexpr float kDeadZone = 0.1f;
constexpr float kPullPerSecond = 0.1f;

glm::vec3 move_towards(const glm::vec3& from, const glm::vec3& to, float most) {
  const glm::vec3 gap = to - from;
  const float d = glm::length(gap);
  return d <= most || d == 0.0f ? to : from + gap / d * most;
}
}  // namespace

void NewLookAt::on_start() {
  X = Y = 0.0f;
  Anim_A = object().get<eng::Animator>();
  stopMoving = false;
}

void NewLookAt::on_trigger_stay(eng::Volume& other) {
  if (other.tag() == tags::Robo_BCol) stopMoving = true;
}

void NewLookAt::on_trigger_exit(eng::Volume& other) {
  if (other.tag() == tags::Robo_BCol) stopMoving = false;
}

void NewLookAt::on_physics_step() {
  if (Opponent) object().face(Opponent->position());
}

void NewLookAt::on_frame() {
  const float dt = clock().delta();
  const eng::Input& input = engine().input();
  const float h = input.axis("Horizontal") * X_sensitivity;
  const float v = input.axis("Vertical") * Y_sensitivity;
  auto walk = [&](const char* name, bool on) {
    if (Anim_A) Anim_A->set_bool(name, on);
  };

  if (h > kDeadZone) {
    X += h * dt;
    walk("walk_fwd", true);
    log().write(eng::format_value(h));
  } else {
    walk("walk_fwd", false);
  }
  if (v > kDeadZone) {
    walk("walk_bwd", true);
    Y -= v * dt;
    log().write(eng::format_value(v));
  } else {
    walk("walk_bwd", false);
  }
  // This test has the last word on "walk_fwd" for the frame.
  if (v < -kDeadZone && !stopMoving) {
    walk("walk_fwd", true);
    Y -= v * dt;
    log().write(eng::format_value(v));
  } else {
    walk("walk_fwd", false);
  }

  object().set_position({X, 0.0f, Y});
  if (Robo_B) object().set_position(move_towards(object().position(), Robo_B->position(), kPullPerSecond * dt));
}

}  // namespace game
