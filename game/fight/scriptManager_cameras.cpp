// The camera moves that stage robot A's special moves. The flip kick and the leg
// sweep spend their charge when the camera comes back, not at the press.
#include "engine/services/random.h"
#include "engine/time/time.h"
#include "game/cameras/Main_L1_CircleAround.h"
#include "game/cameras/SceneOneSmoothCam.h"
#include "game/fight/fight_camera.h"
#include "game/fight/scriptManager.h"
#include "game/save/progress_keys.h"
#include "game/shared/lookup.h"

namespace game {

namespace {

// The lift the special moves start from; the follow camera eases down from it.
constexpr glm::vec3 kLift{0.0f, 10.0f, 0.0f};
// The low, wide look of the flip kick and the last kick, and where they leave it.
constexpr float kLowHeight = -2.64f;
constexpr float kWideDistance = 7.18f;
constexpr float kFlipKickHeightAfter = 1.0f;
constexpr float kDistanceAfter = 5.68f;
// The leg sweep circles at 25 degrees a second, give or take a random turn.
constexpr float kSweepRate = 25.0f;
constexpr float kSweepTurnLow = -100.0f;
constexpr float kSweepTurnHigh = 76.0f;
// After the last kick the camera lifts by this many units per second of that frame.
constexpr float kLastKickRise = 50.0f;

constexpr double kFlipKickSeconds = 2.9;
constexpr double kLegSweepSeconds = 2.1;
constexpr double kLastKickSoundSeconds = 1.0;
constexpr double kLastKickSeconds = 2.1;

// Frames the flip kick and the last kick from below and further back, starting high.
void look_up_from_below(scriptManager& sm, SceneOneSmoothCam* follow) {
  set_main_fov(sm, sm.FOV_Target);
  if (follow) {
    follow->height = kLowHeight;
    follow->distance = kWideDistance;
  }
  move_main_camera(sm, kLift);
}

}  // namespace

eng::Sequence scriptManager::camera_pos() {
  SceneOneSmoothCam* follow = on_main_camera<SceneOneSmoothCam>(*this);
  look_up_from_below(*this, follow);
  co_await eng::wait(kFlipKickSeconds);
  spend_charge(keys::FlipKicks);
  if (follow) follow->height = kFlipKickHeightAfter;
  set_main_fov(*this, FOV_Normal);
  if (follow) follow->distance = kDistanceAfter;
  co_await eng::next_frame();
}

eng::Sequence scriptManager::camera_pos_sweep() {
  SceneOneSmoothCam* follow = on_main_camera<SceneOneSmoothCam>(*this);
  Main_L1_CircleAround* orbit = on_main_camera<Main_L1_CircleAround>(*this);
  set_main_fov(*this, FOV_Target);
  set_enabled(follow, false);
  set_enabled(orbit, true);
  // Drawn whatever the scene holds, so a seed replays the same fight.
  const float turn = random().range_float(kSweepTurnLow, kSweepTurnHigh);
  if (orbit) orbit->Rot_Speed = turn + kSweepRate;
  co_await eng::wait(kLegSweepSeconds);
  spend_charge(keys::LegSweeps);
  if (orbit) orbit->Rot_Speed = kSweepRate;
  set_enabled(orbit, false);
  set_enabled(follow, true);
  set_main_fov(*this, FOV_Normal);
  co_await eng::next_frame();
}

// The press has slowed the game to 0.45: both waits count slowed game time.
eng::Sequence scriptManager::superKickRoutine() {
  SceneOneSmoothCam* follow = on_main_camera<SceneOneSmoothCam>(*this);
  look_up_from_below(*this, follow);
  co_await eng::wait(kLastKickSoundSeconds);
  PlayLastKickSound = false;
  co_await eng::wait(kLastKickSeconds);
  if (follow) follow->height += kLastKickRise * clock().delta();
  set_main_fov(*this, FOV_Normal);
  if (follow) follow->distance = kDistanceAfter;
  clock().set_scale(1.0f, "scriptManager.superKickRoutine");  // the slow motion of the press ends here
  co_await eng::next_frame();
}

}  // namespace game
