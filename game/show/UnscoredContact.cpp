/*
 * Counts the throws of one animation state that reach this object with one tagged limb. An entry
 * counts only while armed and while that state plays; it then disarms the count until a physics
 * step finds the state over.
 */
#include "game/show/UnscoredContact.h"

#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "game/assets/tags.h"
#include "game/shared/lookup.h"

namespace game {

namespace {
// Robot A's moves that strike with no scoring state, and the limb they strike with.
struct Unscored {
  const char* state;
  const char* limb;
};
constexpr Unscored kMove{"Base Layer.SurpriseUpperCut_A", tags::ARHC};
}  // namespace

void UnscoredContact::on_start() {
  if (eng::GameObject* a = find_tagged(*this, tags::Robo_ACol)) attacker_ = a->get<eng::Animator>();
}

bool UnscoredContact::throwing() const {
  static const int id = eng::Animator::hash(kMove.state);
  return attacker_ && attacker_->current_state_hash() == id;
}

// Two throws with no step outside the state between them count as one.
void UnscoredContact::on_physics_step() {
  if (!throwing()) armed_ = true;
}

void UnscoredContact::on_trigger_enter(eng::Volume& other) {
  if (!armed_ || other.tag() != kMove.limb || !throwing()) return;
  armed_ = false;
  ++count_;
}

const UnscoredContact* UnscoredContact::of(const eng::GameObject* robot) {
  return robot ? robot->get<UnscoredContact>() : nullptr;
}

}  // namespace game
