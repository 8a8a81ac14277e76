// Scene 2, the first-run entrance. The three opponents walk in through the sliding
// door and are put on their marks; robot A appears as the first of them comes in,
// walks up the catwalk to the jump pad, jumps over the ropes and lands in the ring;
// then the bell (or the skip control) runs the countdown that opens round 1.
//
// Every robot that comes through the door is tagged "B", "C" or "D": there is no
// robot tagged "A", so the door never ends the scene on its own. The scene ends only
// through the countdown.
//
// The jump follows an arc about the world origin (the middle of the ring): robot A's
// road, the jump pad, the apex, the landing spot and robot B's mark all lie in one
// upright plane through the origin, so the arc from the pad rises through the apex
// and falls onto the landing spot.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "game/assets/ring.h"
#include "game/assets/robot_controllers.h"
#include "game/assets/robot_rig.h"
#include "game/assets/shapes.h"
#include "game/assets/switch_controller.h"
#include "game/assets/tags.h"
#include "game/cameras/Cam_Script_Manager.h"
#include "game/cameras/EntryWalkRobo.h"
#include "game/cameras/ForePlayCam.h"
#include "game/cameras/Main_CircleAroundScript.h"
#include "game/cameras/MidObjScript.h"
#include "game/cameras/RayCastOnDoor.h"
#include "game/cameras/jump_script.h"
#include "game/cameras/plane_Script.h"
#include "game/cameras/robot_walk.h"
#include "game/scenes/arena_sound.h"
#include "game/scenes/builders.h"
#include "game/scenes/captions_strip.h"
#include "game/scenes/menu_canvas.h"
#include "game/shared/screen_widgets.h"
#include "game/show/HighContrast.h"

namespace game::scenes {

namespace {

using Mesh = eng::Visual::Mesh;
using K = eng::Condition::Kind;
using assets::add_shape;

// Robot A's road: the yaw it walks at, and the way along it through the origin. The
// marks face back along the road at the yaw the door gives them (150).
constexpr float kRoadYaw = 330.0f;
const glm::vec3 kRoad{-0.5f, 0.0f, 0.8660254f};
const glm::vec3 kAcross{0.8660254f, 0.0f, 0.5f};
glm::vec3 on_road(float along, float up = 0.0f) { return kRoad * along + glm::vec3(0.0f, up, 0.0f); }

const glm::vec3 kRobotAStart = on_road(-16.0f);
const glm::vec3 kJumpPad = on_road(-10.5f);
const glm::vec3 kApex = on_road(-5.5f, 6.0f);
const glm::vec3 kLanding = on_road(-2.5f);
const glm::vec3 kOptimusMark = on_road(3.5f);
const glm::vec3 kSWMark = on_road(4.8f) - kAcross * 3.0f;
const glm::vec3 kMirageMark = on_road(4.8f) + kAcross * 3.0f;

// The door, in the arena wall beside the ring; the opponents queue on its -z side,
// in the reach of its ray. The wall stands outside the circle the camera flies
// round the ring once robot A has landed (about 9 from the middle; the wall's
// nearest end is 11 away), so the camera never passes through the wall or the gate.
constexpr glm::vec3 kDoor{-16.0f, 0.0f, -3.0f};
// The first in the queue starts at the door: robot A, shown as it comes in, is seen
// from the entrance's first half second.
constexpr float kQueueStart = -1.0f;
constexpr float kQueueGap = 2.5f;
// The ring stands this high over the arena floor; the walkways reach its top.
constexpr float kWalkwayHeight = 1.2f;

constexpr glm::vec4 kWalkwayColor{0.16f, 0.17f, 0.22f, 1.0f};
constexpr glm::vec4 kWallColor{0.22f, 0.22f, 0.27f, 1.0f};
constexpr glm::vec4 kSteelColor{0.55f, 0.57f, 0.62f, 1.0f};
constexpr glm::vec4 kPadColor{0.95f, 0.55f, 0.1f, 1.0f};
constexpr glm::vec4 kFlameColor{0.3f, 0.7f, 1.0f, 0.9f};
// A soft pool of light where robot A waits, not a painted disc.
constexpr glm::vec4 kSpotColor{1.0f, 0.94f, 0.78f, 0.16f};

eng::GameObject& marker(eng::Scene& scene, std::string name, glm::vec3 at) {
  eng::GameObject& o = scene.create(std::move(name));
  o.local_position = at;
  return o;
}


eng::Transition on(std::string from, std::string to, K kind, std::string param) {
  eng::Transition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions.push_back({kind, std::move(param), 0.0f});
  return t;
}

// Robot A's entrance controller, with a jump between the walk and the landing.
std::shared_ptr<const eng::ControllerAsset> jumper_controller() {
  assets::RobotAOptions entrance;
  entrance.entrance = true;
  auto a = std::make_shared<eng::ControllerAsset>(*assets::robot_A_controller(entrance));
  eng::StateDef jump;
  jump.name = "Jump_A";
  a->states.push_back(std::move(jump));
  a->params.push_back({"jumpEnter", eng::ParamKind::Trigger, 0.0f});
  a->transitions.push_back(on("EntryWalk_A", "Jump_A", K::Trigger, "jumpEnter"));
  a->transitions.push_back(on("Jump_A", "ReadyIdle_A", K::IsTrue, "Landed"));
  return a;
}

// An opponent's entrance controller: robot B's forward walk, which carries the robot
// until "OP" puts it on guard.
std::shared_ptr<const eng::ControllerAsset> entrant_controller() {
  auto a = std::make_shared<eng::ControllerAsset>(*assets::robot_B_controller());
  auto walk_fwd = std::find_if(a->states.begin(), a->states.end(), [](const auto& s) { return s.name == "WalkFwd_B"; });
  eng::StateDef walk = walk_fwd != a->states.end() ? *walk_fwd : eng::StateDef{};
  walk.name = "EntryWalk";
  walk.loop = true;
  walk.components = {[] { return std::make_unique<EntryWalkRobo>(); }};
  a->states.push_back(std::move(walk));
  a->default_state = "EntryWalk";
  a->params.push_back({"OP", eng::ParamKind::Bool, 0.0f});
  a->transitions.push_back(on("EntryWalk", "ReadyIdle", K::IsTrue, "OP"));
  return a;
}

// A robot that only needs its own volume here: no limb volumes to trip the door's ray
// or the jump's triggers.
eng::GameObject& entering_robot(eng::Scene& scene, const char* name, const char* tag, const assets::RobotLook& look,
                                std::shared_ptr<const eng::ControllerAsset> controller, glm::vec3 at, float yaw) {
  eng::GameObject& r = *assets::build_robot(scene, {name, tag, "Model", &look, {}, std::move(controller)}).root;
  r.local_position = at;
  r.local_rotation = eng::yaw_rotation(yaw);
  return r;
}

void arena(eng::Scene& scene) {
  eng::GameObject& ring = assets::build_ring(scene, kPadColor);
  // Centred on the origin and turned square to robot A's road.
  ring.local_position = glm::vec3(0.0f);
  ring.local_rotation = eng::yaw_rotation(kRoadYaw);

  const float below = -kWalkwayHeight / 2.0f;
  add_shape(scene, "Catwalk", nullptr, Mesh::Box, on_road(-13.0f, below), {2.6f, kWalkwayHeight, 12.0f},
            kWalkwayColor)
      .local_rotation = eng::yaw_rotation(kRoadYaw);
  add_shape(scene, "DoorWalkway", nullptr, Mesh::Box, kDoor + glm::vec3(0.0f, below, -5.0f),
            {3.0f, kWalkwayHeight, 10.0f}, kWalkwayColor);

  // The wall with the doorway. The door slides a long way while the queue stands in
  // its ray, so the wall beside it is long.
  const float wall_y = 2.0f - kWalkwayHeight / 2.0f;
  const float wall_h = 4.0f + kWalkwayHeight;
  add_shape(scene, "WallLeft", nullptr, Mesh::Box, kDoor + glm::vec3(-7.5f, wall_y, 0.0f), {12.0f, wall_h, 0.4f},
            kWallColor);
  add_shape(scene, "WallRight", nullptr, Mesh::Box, kDoor + glm::vec3(3.5f, wall_y, 0.0f), {4.0f, wall_h, 0.4f},
            kWallColor);
  add_shape(scene, "Lintel", nullptr, Mesh::Box, kDoor + glm::vec3(-5.5f, 4.6f, 0.0f), {20.0f, 1.2f, 0.4f},
            kWallColor);
}

// Where the three opponents end up; robot A walks facing Optimus's.
struct Marks {
  eng::GameObject* optimus;
  eng::GameObject* sw;
  eng::GameObject* mirage;
};

Marks marks(eng::Scene& scene) {
  auto pad = [&](const char* name, glm::vec3 at) {
    return &add_shape(scene, name, nullptr, Mesh::Cylinder, at, {1.2f, 0.02f, 1.2f}, kPadColor);
  };
  return {pad("OptimusPt", kOptimusMark), pad("SWPt", kSWMark), pad("MiragePt", kMirageMark)};
}

struct JumpEntrance {
  eng::GameObject* robot;
  eng::GameObject* spot;  ///< robot A's spot light, shown with it
};

// Built before the door, so robot A's walker starts (and clears a landing left from
// an earlier visit) in the first frame, before the door hides robot A.
JumpEntrance jump_entrance(eng::Scene& scene, const Marks& m) {
  eng::GameObject& a = entering_robot(scene, "RobotA", tags::Robo_Col, assets::player_look(), jumper_controller(),
                                      kRobotAStart, kRoadYaw);
  a.add<robot_walk>().Robo_B = m.optimus;
  eng::GameObject& flames =
      add_shape(scene, "RP", &a, Mesh::Cylinder, {0.0f, -0.2f, 0.0f}, {0.5f, 0.4f, 0.5f}, kFlameColor, 1.0f);
  eng::GameObject& spot =
      add_shape(scene, "mypart", nullptr, Mesh::Cylinder, kRobotAStart, {2.0f, 0.03f, 2.0f}, kSpotColor, 1.0f);

  eng::GameObject& pad =
      add_shape(scene, "JumpPad", nullptr, Mesh::Box, kJumpPad, {2.6f, 0.06f, 1.0f}, kPadColor, 0.6f);
  pad.local_rotation = eng::yaw_rotation(kRoadYaw);
  eng::add_box_volume(pad, {1.3f, 1.0f, 0.3f}, {0.0f, 1.0f, 0.0f});
  auto& jump = pad.add<jump_script>();
  jump.RP = &flames;
  jump.anim_Robo = a.get<eng::Animator>();
  jump.Robo = &a;

  eng::GameObject& apex = marker(scene, "Apex", kApex);
  auto& apex_volume = apex.add<eng::Volume>();
  apex_volume.radius = 0.6f;
  apex_volume.center = {0.0f, 1.0f, 0.0f};
  jump.mid_Obj = &apex;
  auto& fall = apex.add<MidObjScript>();
  fall.Robo = &a;
  fall.landing_ponit = &marker(scene, "LandingPoint", kLanding);

  eng::GameObject& plane =
      add_shape(scene, "LandingPlane", nullptr, Mesh::Cylinder, kLanding, {2.4f, 0.02f, 2.4f}, kPadColor, 0.8f);
  eng::add_box_volume(plane, {2.5f, 0.3f, 2.5f});
  auto& landing = plane.add<plane_Script>();
  landing.Jump_Object = &pad;
  landing.mid_Object = &apex;
  landing.RP = &flames;
  landing.land_obj = fall.landing_ponit;
  return {&a, &spot};
}

void door_entrance(eng::Scene& scene, const Marks& m, const JumpEntrance& robot_A) {
  eng::GameObject& trigger = marker(scene, "DoorTrigger", kDoor + glm::vec3(0.0f, 1.0f, 0.0f));
  eng::add_box_volume(trigger, {1.3f, 1.5f, 0.3f});
  auto& door = trigger.add<RayCastOnDoor>();

  // The door slides along its own x, which points away from the ring.
  eng::GameObject& panel = add_shape(scene, "Door", nullptr, Mesh::Box, kDoor + glm::vec3(0.0f, 1.5f, -0.3f),
                                     {2.6f, 3.0f, 0.15f}, kSteelColor);
  panel.local_rotation = eng::yaw_rotation(180.0f);
  eng::GameObject& gate = add_shape(scene, "UpperGate", nullptr, Mesh::Box, kDoor + glm::vec3(0.0f, 3.5f, 0.3f),
                                    {2.8f, 0.9f, 0.12f}, kPadColor, 0.3f);
  gate.add<eng::Animator>().set_asset(assets::switch_controller("Shut", "Open", "OP"));

  door.Door = &panel;
  door.UpperGate = &gate;
  door.OptimusPt = m.optimus;
  door.SWPt = m.sw;
  door.MiragePt = m.mirage;
  door.BublePt = &marker(scene, "BublePt", kLanding);
  door.Robo_A = robot_A.robot;
  door.mypart = robot_A.spot;

  // Optimus leads; each walks in through the door and is put on its mark.
  struct Entrant {
    const char* name;
    const char* tag;
    assets::Opponent who;
  };
  const Entrant entrants[] = {{"Optimus", "B", assets::Opponent::Optimus},
                              {"SW", "C", assets::Opponent::SW},
                              {"Mirage", "D", assets::Opponent::Mirage}};
  const auto controller = entrant_controller();
  float z = kQueueStart;
  for (const Entrant& e : entrants) {
    entering_robot(scene, e.name, e.tag, assets::opponent_look(e.who), controller, kDoor + glm::vec3(0, 0, z), 0.0f);
    z -= kQueueGap;
  }
}

void countdown(eng::Scene& scene, Cam_Script_Manager& start, Main_CircleAroundScript& orbit) {
  eng::GameObject& canvas = add_canvas(scene);
  auto big = [&](const char* name, const char* words) {
    eng::GameObject& o = menu::text(scene, canvas, name, words, {960, 480}, {900, 360}, 300, menu::kGoldColor).object();
    o.hide();
    return &o;
  };
  start.three = big("three", "3");
  start.two = big("two", "2");
  start.one = big("one", "1");
  start.go = big("go", "GO");

  eng::Button& bell = menu::button(scene, canvas, "bell", "RING THE BELL", {960, 960}, {520, 120}, "B");
  bell.bind_press(start, "StartFight");
  bell.bind_release(start, "startfightUp");
  bell.is_default = true;
  start.bell = &bell.object();
  orbit.Bell = &bell;

  menu::button(scene, canvas, "SkipBtn", "SKIP", {1780, 80}, {220, 90}, "S", menu::kGreyColor)
      .bind_press(start, "skipbtn");
  // Above the bell, under the countdown's figures.
  add_captions(scene, canvas, {960, 800}, {900, 130});
  start.loadingImage = &menu::loading_picture(scene, canvas, "loadingImage").object();
}

}  // namespace

void build_entrance(eng::Scene& scene) {
  arena(scene);
  const Marks m = marks(scene);
  const JumpEntrance jumper = jump_entrance(scene, m);
  door_entrance(scene, m, jumper);

  // The camera starts where the follow camera would put it, behind robot A.
  eng::GameObject& cam = scene.create("Main Camera");
  cam.local_position = kRobotAStart - kRoad * 7.0f + glm::vec3(0.0f, 3.5f, 0.0f);
  cam.face(kRobotAStart);
  cam.add<eng::Camera>().fov = 60.0f;
  auto& follow = cam.add<ForePlayCam>();
  follow.target = jumper.robot;
  follow.distance = 7.0f;
  follow.height = 3.5f;
  follow.rotationDamping = 2.0f;
  follow.heightDamping = 2.0f;
  auto& orbit = cam.add<Main_CircleAroundScript>();
  orbit.pivot = &marker(scene, "RingPivot", {0.0f, 1.0f, 0.0f});
  orbit.speed = 30;

  auto& start = scene.create("Cam_Script_Manager").add<Cam_Script_Manager>();
  countdown(scene, start, orbit);
  add_arena_sound(scene, Announced::No);
  scene.create("HighContrast").add<HighContrast>();
}

}  // namespace game::scenes
