// The camera moves that stage robot A's special moves. The flip kick and the leg
// sweep spend their charge when the camera comes back, not at the press.
#include "engine/services/random.h"
#include "engine/time/time.h"
#include "game/fight/fight_camera.h"
#include "game/fight/scriptManager.h"
#include "game/menus/progress_keys.h"

namespace game {

namespace {
// The lift the special moves start from; the follow camera eases down from it.
constexpr glm::vec3 kLift{0.0f, 10.0f, 0.0f};
}  // namespace

eng::Sequence scriptManager::camera_pos() {
  set_main_fov(scene(), FOV_Target);
  move_main_camera(scene(), kLift);
  co_await eng::wait(2.9);
  spend_charge(keys::FlipKicks);
  set_main_fov(scene(), FOV_Normal);
  co_await eng::next_frame();
}

eng::Sequence scriptManager::camera_pos_sweep() {
  set_main_fov(scene(), FOV_Target);
  // The orbit camera's rate for the sweep; drawn now so a seed replays the same.
  [[maybe_unused]] const float rot_speed = random().range_float(-100.0f, 76.0f) + 25.0f;
  co_await eng::wait(2.1);
  spend_charge(keys::LegSweeps);
  set_main_fov(scene(), FOV_Normal);
  co_await eng::next_frame();
}

eng::Sequence scriptManager::superKickRoutine() {
  set_main_fov(scene(), FOV_Target);
  move_main_camera(scene(), kLift);
  co_await eng::wait(1.0);
  PlayLastKickSound = false;
  co_await eng::wait(2.1);
  set_main_fov(scene(), FOV_Normal);
  eng::Time::scale = 1.0f;  // the slow motion of the press ends here
  co_await eng::next_frame();
}

}  // namespace game
