#include "game/cameras/smooth_follow.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace game {

namespace {
float share(float damping, float dt) { return std::clamp(damping * dt, 0.0f, 1.0f); }

// The signed gap from `from` to `to`, -180 to 180: the short way round.
float yaw_gap(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d < 0.0f) d += 360.0f;
  return d > 180.0f ? d - 360.0f : d;
}
}  // namespace

glm::vec3 follow_step(const glm::vec3& camera, float camera_yaw, const glm::vec3& target, float target_yaw,
                      const FollowTuning& tuning, float dt) {
  const float yaw = camera_yaw + yaw_gap(camera_yaw, target_yaw) * share(tuning.rotationDamping, dt);
  const float wanted_height = target.y + tuning.height;
  const float y = camera.y + (wanted_height - camera.y) * share(tuning.heightDamping, dt);
  const float rad = glm::radians(yaw);
  glm::vec3 place = target - glm::vec3(std::sin(rad), 0.0f, std::cos(rad)) * tuning.distance;
  place.y = y;
  return place;
}

void SmoothFollow::on_late_frame() {
  if (!target) return;
  eng::GameObject& cam = object();
  const glm::vec3 aim = target->position();
  cam.set_position(follow_step(cam.position(), cam.yaw(), aim, target->yaw(),
                               {distance, height, rotationDamping, heightDamping}, clock().delta()));
  cam.face(aim);
}

}  // namespace game
