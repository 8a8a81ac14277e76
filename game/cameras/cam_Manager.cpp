#include "game/cameras/cam_Manager.h"

#include "engine/time/time.h"
#include "game/cameras/Main_L1_CircleAround.h"
#include "game/cameras/SceneOneSmoothCam.h"
#include "game/fight/fight_state.h"
#include "game/shared/lookup.h"

namespace game {

namespace {
constexpr float kEndOfFightScale = 0.5f;
}

void cam_Manager::on_start() { clock().set_scale(1.0f, "cam_Manager.on_start"); }

// Every frame while it holds, so it wins over anything that put the camera back.
void cam_Manager::on_frame() {
  if (FightState::health_B > 0.0f && FightState::health_A > 0.0f) return;
  set_enabled(on_main_camera<SceneOneSmoothCam>(*this), false);
  set_enabled(on_main_camera<Main_L1_CircleAround>(*this), true);
  clock().set_scale(kEndOfFightScale, "cam_Manager.on_frame");
}

}  // namespace game
