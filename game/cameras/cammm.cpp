#include "game/cameras/cammm.h"

#include "engine/time/time.h"

namespace game {

void cammm::on_start() { eng::Time::scale = 1.0f; }

}  // namespace game
