#include "game/cameras/cammm.h"

#include "engine/time/time.h"

namespace game {

void cammm::on_start() { clock().set_scale(1.0f, "cammm.on_start"); }

}  // namespace game
