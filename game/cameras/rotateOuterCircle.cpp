#include "game/cameras/rotateOuterCircle.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/game_object.h"

namespace game {

namespace {
// A fixed step, not scaled by time: the physics steps already follow game time.
const glm::quat kStep = glm::angleAxis(glm::radians(5.0f), glm::vec3(0.0f, 0.0f, 1.0f));
}  // namespace

void rotateOuterCircle::on_physics_step() {
  object().local_rotation = glm::normalize(object().local_rotation * kStep);
}

}  // namespace game
