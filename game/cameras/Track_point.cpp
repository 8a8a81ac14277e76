#include "game/cameras/Track_point.h"

#include "game/assets/tags.h"
#include "game/shared/lookup.h"

namespace game {

namespace {
constexpr glm::vec3 kAbove{0.0f, 3.0f, 0.0f};
}

void Track_point::on_create() {
  Robo_A = find_tagged(*this, tags::Robo_ACol);
  Robo_B = find_tagged(*this, tags::Robo_BCol);
}

void Track_point::on_frame() {
  if (!Robo_A || !Robo_B) return;
  object().set_position((Robo_A->position() + Robo_B->position()) * 0.5f + kAbove);
}

}  // namespace game
