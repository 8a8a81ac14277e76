#include "game/cameras/orbit.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"

namespace game {

void orbit_step(eng::GameObject& self, const eng::GameObject* pivot, float degrees_per_second, bool face_first) {
  if (!pivot) return;
  const glm::vec3 centre = pivot->position();
  if (face_first) self.face(centre);
  self.orbit(centre, degrees_per_second * self.scene().clock().delta());
}

}  // namespace game
