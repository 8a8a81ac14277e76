#include "game/assets/RigSizeReach.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/game_object.h"

namespace game::assets {

void RigSizeReach::place() {
  if (!model) return;
  for (const Ride& r : rides) {
    // The part's pose in the model's axes, up the same chain the engine walks...
    glm::vec3 position(0.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    for (const eng::GameObject* o = r.part; o && o != model; o = o->parent()) {
      position = o->local_position + o->local_rotation * (o->local_scale * position);
      rotation = o->local_rotation * rotation;
    }
    // ...then into the robot's axes without the model's scale.
    r.volume->local_position = model->local_position + model->local_rotation * position;
    r.volume->local_rotation = model->local_rotation * rotation;
  }
}

}  // namespace game::assets
