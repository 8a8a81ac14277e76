/*
 * Runs the fight's countdown as a coroutine that swaps the cameras, shows four pictures in turn
 * and then requests the next scene. The bell and the skip control both start it through the
 * operation table, while on_frame looks after the bell's visibility in rounds marked for it.
 */
#include "game/cameras/Cam_Script_Manager.h"

#include <array>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "game/cameras/ForePlayCam.h"
#include "game/cameras/Main_CircleAroundScript.h"
#include "game/shared/fields.h"
#include "game/cameras/robot_walk.h"
#include "game/rounds.h"
#include "game/shared/lookup.h"

namespace game {

namespace {
constexpr double kPictureSeconds = 1.0;
}  // namespace

const eng::OperationTable& Cam_Script_Manager::operations() const {
  using C = Cam_Script_Manager;
  static const eng::OperationTable table{
      eng::op("StartFight", &C::StartFight),
      eng::op("startfightUp", &C::startfightUp),
      eng::op("skipbtn", &C::skipbtn),
  };
  return table;
}

void Cam_Script_Manager::on_start() { startFight = false; }

void Cam_Script_Manager::on_frame() {
  // Only a round marked for it keeps the bell in step with the landing by itself.
  const Round* round = round_at(engine().active_scene_number());
  if (!round || !round->bell) return;
  // Setting startFight keeps the bell hidden during the countdown, although the robot is still
  // landed.
  set_shown(bell, robot_walk::isLanded && !startFight);
}

void Cam_Script_Manager::StartFight() {
  startFight = true;
  start_sequence("startFight_Co", startFight_Co());
}

void Cam_Script_Manager::startfightUp() { set_shown(bell, false); }

// Leaves startFight as it is, so the crowd's roar, which waits for that flag to rise, does not
// answer a skip.
void Cam_Script_Manager::skipbtn() { start_sequence(startFight_Co()); }

eng::Sequence Cam_Script_Manager::startFight_Co() {
  set_enabled(on_main_camera<Main_CircleAroundScript>(*this), true);
  set_enabled(on_main_camera<ForePlayCam>(*this), false);
  set_shown(bell, false);
  // Each picture takes the place of the one before for a second.
  const std::array<eng::GameObject*, 4> pictures{three, two, one, go};
  // Null on the first pass, when there is no earlier picture to take down.
  eng::GameObject* before = nullptr;
  for (eng::GameObject* picture : pictures) {
    set_shown(before, false);
    set_shown(picture, true);
    co_await eng::wait(kPictureSeconds);
    before = picture;
  }
  set_shown(before, false);
  set_shown(loadingImage, true);
  // Reached after four waits of 1.0, so the load is requested about four seconds after the
  // countdown began.
  engine().request_load(engine().active_scene_number() + 1);
  co_await eng::next_frame();
}

}  // namespace game
