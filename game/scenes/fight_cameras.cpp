#include "game/scenes/fight_cameras.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "game/assets/tags.h"
#include "game/cameras/Carattack.h"
#include "game/cameras/Main_L1_CircleAround.h"
#include "game/cameras/SceneOneSmoothCam.h"
#include "game/cameras/Track_point.h"
#include "game/cameras/cam_Manager.h"
#include "game/assets/switch_controller.h"
#include "game/fight/scriptManager.h"

namespace game::scenes {

namespace {

// The follow camera looks across the line between the robots from robot A's right,
// a little behind it: robot A's punching arm faces the lens and robot B stands clear
// of robot A in the picture, both close enough to fill a good share of its height.
// The watched point is turned that much from the line from robot A to robot B.
constexpr float kWatchTurn = -70.0f;
constexpr float kFollowDistance = 5.6f;
constexpr float kFollowHeight = 1.8f;
// Quick enough to be back on the robots within about a second of a special move's jolt.
constexpr float kFollowRotationDamping = 4.0f;
constexpr float kFollowHeightDamping = 3.5f;

constexpr glm::vec3 kCarFromRealposition{0.0f, -1.0f, 0.5f};
// The car's reach, around its body.
constexpr glm::vec3 kCarHalf{0.65f, 0.45f, 1.3f};
constexpr glm::vec3 kCarCenter{0.0f, 0.45f, 0.0f};

void cameras(eng::Scene& scene) {
  eng::GameObject* watched = scene.find_any("Tracking point");
  const eng::GameObject* a = scene.find_with_tag(tags::Robo_ACol);
  const eng::GameObject* b = scene.find_with_tag(tags::Robo_BCol);
  if (watched) {
    const glm::vec3 line = a && b ? b->position() - a->position() : glm::vec3(0.0f, 0.0f, 1.0f);
    const float line_yaw = glm::degrees(std::atan2(line.x, line.z));
    watched->local_rotation = eng::yaw_rotation(line_yaw + kWatchTurn);
    watched->add<Track_point>();
  }
  if (eng::Camera* cam = scene.main_camera()) {
    auto& follow = cam->object().add<SceneOneSmoothCam>();
    follow.distance = kFollowDistance;
    follow.height = kFollowHeight;
    follow.rotationDamping = kFollowRotationDamping;
    follow.heightDamping = kFollowHeightDamping;
    cam->object().add<Main_L1_CircleAround>().enabled = false;
    // Starts where it follows to, so the round opens framed.
    if (watched) {
      const glm::vec3 at = watched->position();
      cam->object().set_position(at - watched->forward() * kFollowDistance + glm::vec3(0.0f, kFollowHeight, 0.0f));
      cam->object().face(at);
    }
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
  attack.Enem = scene.find_with_tag(tags::Robo_BCol);
}

}  // namespace

void add_fight_cameras_and_car(eng::Scene& scene, scriptManager& round) {
  cameras(scene);
  car(scene, round);
}

}  // namespace game::scenes
