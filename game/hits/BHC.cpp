#include "game/hits/BHC.h"

#include "engine/physics/physics.h"
#include "engine/services/log.h"

namespace game {

// The tag really ends in a blank.
void BHC::on_trigger_enter(eng::Volume& other) {
  if (other.tag() == "BHC ") log().write("from BHC : " + other.tag());
}

}  // namespace game
