// Placeholder until the overlap and ray code lands.
#include "engine/physics/physics.h"

#include "engine/scene/game_object.h"

namespace eng {
const std::string& Volume::tag() const { return object().tag; }
glm::vec3 Volume::world_center() const { return object().position() + object().rotation() * center; }
void Physics::step() {}
std::optional<RayHit> Physics::ray_cast(const glm::vec3&, const glm::vec3&, float) const { return std::nullopt; }
bool Physics::overlap(const Volume&, const Volume&) { return false; }
}  // namespace eng
