// Scene 2, the first-run entrance. The three opponents walk in through the sliding
// door and are put on their marks; robot A appears as the first of them comes in,
// walks up to the jump pad, jumps over the ropes and lands in the ring; then the bell
// (or the skip control) runs the countdown that opens round 1.
//
// Every robot that comes through the door is tagged "B", "C" or "D": there is no
// robot tagged "A", so the door never ends the scene on its own. The scene ends only
// through the countdown.
//
// The jump follows an arc about the world origin (the middle of the ring): robot A's
// road, the jump pad, the apex, the landing spot and robot B's mark all lie in one
// upright plane through the origin, so the arc from the pad rises through the apex
// and falls onto the landing spot.
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/visual.h"
#include "engine/ui/widgets.h"
#include "game/cameras/Cam_Script_Manager.h"
#include "game/cameras/EntryWalkRobo.h"
#include "game/cameras/ForePlayCam.h"
#include "game/cameras/Main_CircleAroundScript.h"
#include "game/cameras/MidObjScript.h"
#include "game/cameras/RayCastOnDoor.h"
#include "game/cameras/jump_script.h"
#include "game/cameras/plane_Script.h"
#include "game/cameras/robot_walk.h"
#include "game/scenes/builders.h"
#include "game/scenes/menu_backdrop.h"
#include "game/scenes/menu_canvas.h"

namespace game::scenes {

namespace {

using Mesh = eng::Visual::Mesh;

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
// in the reach of its ray.
constexpr glm::vec3 kDoor{-9.0f, 0.0f, -3.0f};
constexpr float kQueueStart = -4.0f;
constexpr float kQueueGap = 2.5f;

// The robots' own trigger volume: a sphere round the body.
constexpr glm::vec3 kBodyCenter{0.0f, 1.0f, 0.0f};
constexpr float kBodyRadius = 0.9f;

constexpr glm::vec4 kFloorColor{0.1f, 0.1f, 0.13f, 1.0f};
constexpr glm::vec4 kWallColor{0.22f, 0.22f, 0.27f, 1.0f};
constexpr glm::vec4 kSteelColor{0.55f, 0.57f, 0.62f, 1.0f};
constexpr glm::vec4 kCanvasColor{0.18f, 0.2f, 0.32f, 1.0f};
constexpr glm::vec4 kPostColor{0.75f, 0.1f, 0.1f, 1.0f};
constexpr glm::vec4 kRopeColor{0.92f, 0.92f, 0.95f, 1.0f};
constexpr glm::vec4 kPadColor{0.95f, 0.55f, 0.1f, 1.0f};
constexpr glm::vec4 kFlameColor{0.3f, 0.7f, 1.0f, 0.9f};

const menu::RobotLook kOptimus{{0.8f, 0.12f, 0.1f, 1.0f}, {0.15f, 0.25f, 0.7f, 1.0f}, {0.4f, 0.9f, 1.0f, 1.0f},
                               Mesh::Box, 1.35f, 1.05f, false};
const menu::RobotLook kSW{{0.95f, 0.8f, 0.1f, 1.0f}, {0.1f, 0.1f, 0.12f, 1.0f}, {1.0f, 0.15f, 0.1f, 1.0f},
                          Mesh::Cylinder, 0.85f, 0.95f, false};
const menu::RobotLook kMirage{{0.45f, 0.15f, 0.65f, 1.0f}, {0.1f, 0.6f, 0.6f, 1.0f}, {1.0f, 0.3f, 0.9f, 1.0f},
                              Mesh::Sphere, 1.2f, 1.2f, true};

eng::GameObject& shape(eng::Scene& scene, std::string name, eng::GameObject* parent, Mesh mesh, glm::vec3 at,
                       glm::vec3 size, glm::vec4 color, float emissive = 0.0f) {
  eng::GameObject& o = scene.create(std::move(name), parent);
  o.local_position = at;
  auto& v = o.add<eng::Visual>();
  v.mesh = mesh;
  v.size = size;
  v.color = color;
  v.emissive = emissive;
  return o;
}

eng::GameObject& marker(eng::Scene& scene, std::string name, glm::vec3 at) {
  eng::GameObject& o = scene.create(std::move(name));
  o.local_position = at;
  return o;
}

eng::Volume& sphere_volume(eng::GameObject& o, glm::vec3 center, float radius) {
  auto& v = o.add<eng::Volume>();
  v.center = center;
  v.radius = radius;
  return v;
}

eng::Volume& box_volume(eng::GameObject& o, glm::vec3 half) {
  auto& v = o.add<eng::Volume>();
  v.shape = eng::Volume::Shape::Box;
  v.half_extents = half;
  return v;
}

eng::StateDef state(std::string name, bool loop) {
  eng::StateDef s;
  s.name = std::move(name);
  s.loop = loop;
  return s;
}

eng::Transition on(std::string from, std::string to, eng::Condition::Kind kind, std::string param) {
  eng::Transition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions.push_back({kind, std::move(param), 0.0f});
  return t;
}

// Robot A's entrance: walk, jump on "jumpEnter", stand once "Landed".
std::shared_ptr<const eng::ControllerAsset> jumper_controller() {
  using K = eng::Condition::Kind;
  auto a = std::make_shared<eng::ControllerAsset>();
  a->default_state = "EntryWalk_A";
  a->states = {state("EntryWalk_A", true), state("Jump_A", false), state("ReadyIdle_A", true)};
  a->params = {{"jumpEnter", eng::ParamKind::Trigger, 0.0f}, {"Landed", eng::ParamKind::Bool, 0.0f}};
  a->transitions = {on("EntryWalk_A", "Jump_A", K::Trigger, "jumpEnter"),
                    on("EntryWalk_A", "ReadyIdle_A", K::IsTrue, "Landed"),
                    on("Jump_A", "ReadyIdle_A", K::IsTrue, "Landed")};
  return a;
}

// An opponent's entrance: walk in (the walk carries the robot), stand on "OP".
std::shared_ptr<const eng::ControllerAsset> entrant_controller() {
  auto a = std::make_shared<eng::ControllerAsset>();
  a->default_state = "EntryWalk";
  eng::StateDef walk = state("EntryWalk", true);
  walk.components.push_back([] { return std::make_unique<EntryWalkRobo>(); });
  a->states.push_back(std::move(walk));
  a->states.push_back(state("OP", true));
  a->params = {{"OP", eng::ParamKind::Bool, 0.0f}};
  a->transitions = {on("EntryWalk", "OP", eng::Condition::Kind::IsTrue, "OP")};
  return a;
}

// A robot of simple shapes with its body volume and its entrance controller,
// standing at `at` and turned to `yaw`.
eng::GameObject& robot(eng::Scene& scene, std::string name, const menu::RobotLook& look, std::string tag,
                       glm::vec3 at, float yaw, std::shared_ptr<const eng::ControllerAsset> controller) {
  eng::GameObject& r = menu::display_robot(scene, std::move(name), nullptr, look, at);
  r.local_rotation = eng::yaw_rotation(yaw);
  r.tag = std::move(tag);
  sphere_volume(r, kBodyCenter, kBodyRadius);
  r.add<eng::Animator>().set_asset(std::move(controller));
  return r;
}

void arena(eng::Scene& scene) {
  shape(scene, "ArenaFloor", nullptr, Mesh::Box, {0.0f, -0.1f, 0.0f}, {60.0f, 0.2f, 60.0f}, kFloorColor);

  // The ring, turned to robot A's road so it jumps in square to the ropes.
  eng::GameObject& ring = scene.create("Ring");
  ring.local_rotation = eng::yaw_rotation(kRoadYaw);
  constexpr float half = 6.0f;
  shape(scene, "RingCanvas", &ring, Mesh::Box, {0.0f, -0.05f, 0.0f}, {2 * half, 0.12f, 2 * half}, kCanvasColor);
  int n = 0;
  for (float x : {-half, half})
    for (float z : {-half, half})
      shape(scene, "RingPost" + std::to_string(++n), &ring, Mesh::Cylinder, {x, 0.8f, z}, {0.2f, 1.6f, 0.2f},
            kPostColor);
  for (int r = 1; r <= 3; ++r) {
    const float y = 0.4f * static_cast<float>(r);
    const std::string i = std::to_string(r);
    for (float side : {-half, half}) {
      const std::string s = side < 0 ? "A" : "B";
      shape(scene, "Rope" + s + "x" + i, &ring, Mesh::Box, {0.0f, y, side}, {2 * half, 0.05f, 0.05f}, kRopeColor);
      shape(scene, "Rope" + s + "z" + i, &ring, Mesh::Box, {side, y, 0.0f}, {0.05f, 0.05f, 2 * half}, kRopeColor);
    }
  }
  shape(scene, "RingLight", &ring, Mesh::Box, {0.0f, 9.0f, 0.0f}, {3.0f, 0.15f, 3.0f}, {1.0f, 0.95f, 0.8f, 1.0f},
        1.0f);

  // The wall with the doorway; the door and the upper gate are built with the door.
  // The door slides a long way while the queue stands in its ray: the wall beside it is long.
  shape(scene, "WallLeft", nullptr, Mesh::Box, kDoor + glm::vec3(-7.5f, 2.0f, 0.0f), {12.0f, 4.0f, 0.4f}, kWallColor);
  shape(scene, "WallRight", nullptr, Mesh::Box, kDoor + glm::vec3(3.5f, 2.0f, 0.0f), {4.0f, 4.0f, 0.4f}, kWallColor);
  shape(scene, "Lintel", nullptr, Mesh::Box, kDoor + glm::vec3(-5.5f, 4.6f, 0.0f), {20.0f, 1.2f, 0.4f}, kWallColor);
}

// Where the three opponents end up; robot A walks facing Optimus's.
struct Marks {
  eng::GameObject* optimus;
  eng::GameObject* sw;
  eng::GameObject* mirage;
};

Marks marks(eng::Scene& scene) {
  auto pad = [&](const char* name, glm::vec3 at) {
    return &shape(scene, name, nullptr, Mesh::Cylinder, at, {1.2f, 0.02f, 1.2f}, kPadColor);
  };
  return {pad("OptimusPt", kOptimusMark), pad("SWPt", kSWMark), pad("MiragePt", kMirageMark)};
}

void door_entrance(eng::Scene& scene, const Marks& m, eng::GameObject& robot_A, eng::GameObject& robot_A_spot) {
  eng::GameObject& trigger = marker(scene, "DoorTrigger", kDoor + kBodyCenter);
  box_volume(trigger, {1.3f, 1.5f, 0.3f});
  auto& door = trigger.add<RayCastOnDoor>();

  // The door slides along its own x, which points away from the ring.
  eng::GameObject& panel = shape(scene, "Door", nullptr, Mesh::Box, kDoor + glm::vec3(0.0f, 1.5f, -0.3f),
                                 {2.6f, 3.0f, 0.15f}, kSteelColor);
  panel.local_rotation = eng::yaw_rotation(180.0f);
  eng::GameObject& gate = shape(scene, "UpperGate", nullptr, Mesh::Box, kDoor + glm::vec3(0.0f, 3.5f, 0.3f),
                                {2.8f, 0.9f, 0.12f}, kPadColor, 0.3f);
  auto gate_controller = std::make_shared<eng::ControllerAsset>();
  gate_controller->default_state = "Shut";
  gate_controller->states = {state("Shut", true), state("Open", true)};
  gate_controller->params = {{"OP", eng::ParamKind::Bool, 0.0f}};
  gate_controller->transitions = {on("Shut", "Open", eng::Condition::Kind::IsTrue, "OP")};
  gate.add<eng::Animator>().set_asset(gate_controller);

  door.Door = &panel;
  door.UpperGate = &gate;
  door.OptimusPt = m.optimus;
  door.SWPt = m.sw;
  door.MiragePt = m.mirage;
  door.BublePt = &marker(scene, "BublePt", kLanding);
  door.Robo_A = &robot_A;
  door.mypart = &robot_A_spot;

  // Optimus leads; each walks in through the door and is put on its mark.
  struct Entrant {
    const char* name;
    const char* tag;
    const menu::RobotLook* look;
  };
  const Entrant entrants[] = {{"Optimus", "B", &kOptimus}, {"SW", "C", &kSW}, {"Mirage", "D", &kMirage}};
  float z = kQueueStart;
  for (const Entrant& e : entrants) {
    robot(scene, e.name, *e.look, e.tag, kDoor + glm::vec3(0.0f, 0.0f, z), 0.0f, entrant_controller());
    z -= kQueueGap;
  }
}

struct JumpEntrance {
  eng::GameObject* robot;
  eng::GameObject* spot;  ///< robot A's spot light, shown with it
};

// Built before the door, so robot A's walker starts (and clears the landing left
// from any earlier visit) in the first frame, before the door hides robot A.
JumpEntrance robot_A_entrance(eng::Scene& scene, const Marks& m) {
  eng::GameObject& a = robot(scene, "RobotA", menu::kRobotA, "Robo_Col", kRobotAStart, kRoadYaw, jumper_controller());
  auto& walk = a.add<robot_walk>();
  walk.Robo_B = m.optimus;
  eng::GameObject& flames = shape(scene, "RP", &a, Mesh::Cylinder, {0.0f, -0.2f, 0.0f}, {0.5f, 0.4f, 0.5f},
                                  kFlameColor, 1.0f);
  eng::GameObject& spot = shape(scene, "mypart", nullptr, Mesh::Cylinder, kRobotAStart, {2.0f, 0.03f, 2.0f},
                                {0.3f, 0.9f, 1.0f, 1.0f}, 1.0f);

  eng::GameObject& jump_pad = shape(scene, "JumpPad", nullptr, Mesh::Box, kJumpPad, {3.0f, 0.1f, 1.0f}, kPadColor, 0.6f);
  jump_pad.local_rotation = eng::yaw_rotation(kRoadYaw);
  box_volume(jump_pad, {1.5f, 1.0f, 0.3f}).center = kBodyCenter;
  auto& jump = jump_pad.add<jump_script>();
  jump.RP = &flames;
  jump.anim_Robo = a.get<eng::Animator>();
  jump.Robo = &a;

  eng::GameObject& apex = marker(scene, "Apex", kApex);
  sphere_volume(apex, kBodyCenter, 0.6f);
  jump.mid_Obj = &apex;
  auto& fall = apex.add<MidObjScript>();
  fall.Robo = &a;
  fall.landing_ponit = &marker(scene, "LandingPoint", kLanding);

  eng::GameObject& plane = shape(scene, "LandingPlane", nullptr, Mesh::Cylinder, kLanding, {2.4f, 0.02f, 2.4f},
                                 kPadColor, 0.8f);
  box_volume(plane, {2.5f, 0.3f, 2.5f});
  auto& landing = plane.add<plane_Script>();
  landing.Jump_Object = &jump_pad;
  landing.mid_Object = &apex;
  landing.RP = &flames;
  landing.land_obj = fall.landing_ponit;
  return {&a, &spot};
}

void countdown(eng::Scene& scene, Cam_Script_Manager& start, Main_CircleAroundScript& orbit) {
  eng::GameObject& canvas = menu::canvas(scene);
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
  start.bell = &bell.object();
  orbit.Bell = &bell;

  menu::button(scene, canvas, "SkipBtn", "SKIP", {1780, 80}, {220, 90}, "S", menu::kGreyColor)
      .bind_press(start, "skipbtn");
  start.loadingImage = &menu::loading_picture(scene, canvas, "loadingImage").object();
}

}  // namespace

void build_entrance(eng::Scene& scene) {
  arena(scene);
  const Marks m = marks(scene);
  const JumpEntrance jumper = robot_A_entrance(scene, m);
  door_entrance(scene, m, *jumper.robot, *jumper.spot);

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
}

}  // namespace game::scenes
