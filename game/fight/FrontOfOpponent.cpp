/*
 * Moves a parent object so that a child at local kLegAttackMarkA lands at a point measured from
 * robot B. spot() picks the point, and follow() subtracts the mark from it.
 */
#include "game/fight/FrontOfOpponent.h"

#include <utility>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/services/log.h"
#include "game/assets/RingRopes.h"
#include "game/assets/tags.h"
#include "game/fight/ring_marks.h"

namespace game {

void FrontOfOpponent::on_create() {
  Robo_B = scene().find_with_tag(tags::Robo_BCol);
  if (!Robo_B) log().write("FrontOfOpponent: no object tagged Robo_BCol");
  ropes_ = ropes_of(scene());
}

void FrontOfOpponent::on_start() { follow(); }
void FrontOfOpponent::on_physics_step() { follow(); }

glm::vec3 FrontOfOpponent::spot() const {
  if (!Robo_B) return object().position() + kLegAttackMarkA;
  const glm::vec3 ahead = Robo_B->position() + glm::vec3(0.0f, 0.0f, -reach);
  return ropes_ ? ropes_->nearest_inside(ahead) : ahead;
}

void FrontOfOpponent::follow() {
  if (!Robo_B) return;
  // With robot B at (-1.94, 0, 4.2) and no rope in the way, the spot is (-1.94, 0, 0.5) and this
  // object goes to about (-1.397, 0, -0.031).
  const glm::vec3 to = spot() - kLegAttackMarkA;
  if (object().parent() == nullptr && to == object().local_position) return;  // robot B has not moved
  // World positions are noted before the parent moves, because the children would shift with it.
  std::vector<std::pair<eng::GameObject*, glm::vec3>> standing;
  for (eng::GameObject* child : object().children()) standing.emplace_back(child, child->position());
  object().local_rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  object().set_position(to);
  for (const auto& [child, at] : standing) child->set_position(at);
}

}  // namespace game
