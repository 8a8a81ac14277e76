#include "game/scenes/fight_cameras.h"

#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "game/cameras/Carattack.h"
#include "game/cameras/Main_L1_CircleAround.h"
#include "game/cameras/SceneOneSmoothCam.h"
#include "game/cameras/Track_point.h"
#include "game/cameras/cam_Manager.h"
#include "game/assets/switch_controller.h"
#include "game/fight/scriptManager.h"

namespace game::scenes {

namespace {

// The follow camera sits 8 behind and 1 above the watched point, which is turned a
// little so the camera looks past robot A's right shoulder at robot B.
constexpr float kWatchYaw = 345.0f;
constexpr float kFollowDistance = 8.0f;
constexpr float kFollowHeight = 1.0f;

constexpr glm::vec3 kCarFromRealposition{0.0f, -1.0f, 0.5f};
// The car's reach, around its body.
constexpr glm::vec3 kCarHalf{0.65f, 0.45f, 1.3f};
constexpr glm::vec3 kCarCenter{0.0f, 0.45f, 0.0f};

void cameras(eng::Scene& scene) {
  eng::GameObject* watched = scene.find_any("Tracking point");
  if (watched) {
    watched->local_rotation = eng::yaw_rotation(kWatchYaw);
    watched->add<Track_point>();
  }
  if (eng::Camera* cam = scene.main_camera()) {
    auto& follow = cam->object().add<SceneOneSmoothCam>();
    follow.distance = kFollowDistance;
    follow.height = kFollowHeight;
    cam->object().add<Main_L1_CircleAround>().enabled = false;
  }
  scene.create("cam_Manager").add<cam_Manager>();
}

void car(eng::Scene& scene, scriptManager& round) {
  // The car appears 1 up and 0.5 back from this point: on the floor where robot A stands.
  if (round.Realposition) round.Realposition->local_position = kCarFromRealposition;
  eng::GameObject* body = round.robottocar;
  if (!body) return;
  body->add<eng::Animator>().set_asset(assets::switch_controller("Car", "Trans", "Trans"));
  eng::add_box_volume(*body, kCarHalf, kCarCenter);
  auto& attack = body->add<Carattack>();
  attack.realrobot = round.Realroobot;
  attack.Enem = scene.find_with_tag("Robo_BCol");
}

}  // namespace

void add_fight_cameras_and_car(eng::Scene& scene, scriptManager& round) {
  cameras(scene);
  car(scene, round);
}

}  // namespace game::scenes
