/*
 * Turns a table of joints into a robot in the scene: part objects in the guard stance, meshes
 * coloured by a look, limb volumes and an animator. The tables hold the skeleton and the unscaled
 * shapes; the look supplies bulk, height, paint and add-ons. build_robot creates the root, the
 * model and the joints first, because its later steps find parts by name under the model.
 * display_robot takes the same path for a menu and then places the result. The small lookups lead
 * from a scene number to an opponent and from there to its look.
 */
#include "game/assets/robot_rig.h"

#include <array>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "engine/scene/visual.h"
#include "game/assets/RigSizeReach.h"
#include "game/assets/robot_controllers.h"
#include "game/assets/shapes.h"
#include "game/assets/tags.h"

namespace game::assets {

namespace {

using Mesh = eng::Visual::Mesh;

// The guard: fists up in front of the chin, left foot forward.
constexpr std::array kRig{
    RigPart{"Hips", nullptr, {0.0f, 1.08f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    RigPart{"Body", "Hips", {0.0f, 0.12f, 0.0f}, {4.0f, 0.0f, 0.0f}},
    RigPart{"Head", "Body", {0.0f, 0.92f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    RigPart{"UpperArm_R", "Body", {0.52f, 0.78f, 0.0f}, {-35.0f, 0.0f, 12.0f}},
    RigPart{"LowerArm_R", "UpperArm_R", {0.0f, -0.5f, 0.0f}, {-110.0f, 0.0f, 0.0f}},
    RigPart{"Hand_R", "LowerArm_R", {0.0f, -0.47f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    RigPart{"UpperArm_L", "Body", {-0.52f, 0.78f, 0.0f}, {-40.0f, 0.0f, -12.0f}},
    RigPart{"LowerArm_L", "UpperArm_L", {0.0f, -0.5f, 0.0f}, {-105.0f, 0.0f, 0.0f}},
    RigPart{"Hand_L", "LowerArm_L", {0.0f, -0.47f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    RigPart{"Leg_R", "Hips", {0.22f, -0.08f, 0.0f}, {10.0f, 0.0f, 3.0f}},
    RigPart{"Shin_R", "Leg_R", {0.0f, -0.5f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    RigPart{"Foot_R", "Shin_R", {0.0f, -0.44f, 0.0f}, {-10.0f, 0.0f, 0.0f}},
    RigPart{"Leg_L", "Hips", {-0.22f, -0.08f, 0.0f}, {-14.0f, 0.0f, -3.0f}},
    RigPart{"Shin_L", "Leg_L", {0.0f, -0.5f, 0.0f}, {8.0f, 0.0f, 0.0f}},
    RigPart{"Foot_L", "Shin_L", {0.0f, -0.44f, 0.0f}, {6.0f, 0.0f, 0.0f}},
};

// Gloves wear the joints' paint and the look's own glow.
enum class Paint { Armour, Frame, Joints, Gloves };

// What each part looks like before the robot's bulk and colours dress it.
struct PartShape {
  const char* part;
  Mesh mesh;
  glm::vec3 size;
  // Offset of the mesh's middle from the joint, in the part's own axes. An upper arm 0.5 long is
  // centred at y = -0.25, so it hangs from its joint and ends where the lower arm's joint sits.
  glm::vec3 center;
  Paint paint;
  bool bulky;  ///< thickens with the look's bulk
};
// The part names must match kRig: build_robot looks each one up and dereferences the result
// without a check.
constexpr std::array kShapes{
    PartShape{"Hips", Mesh::RoundedBox, {0.56f, 0.24f, 0.36f}, {0.0f, -0.02f, 0.0f}, Paint::Frame, true},
    PartShape{"Body", Mesh::RoundedBox, {0.8f, 0.86f, 0.5f}, {0.0f, 0.46f, 0.0f}, Paint::Armour, true},
    PartShape{"Head", Mesh::RoundedBox, {0.42f, 0.4f, 0.42f}, {0.0f, 0.2f, 0.0f}, Paint::Armour, false},
    PartShape{"UpperArm_R", Mesh::RoundedBox, {0.22f, 0.5f, 0.22f}, {0.0f, -0.25f, 0.0f}, Paint::Armour, true},
    PartShape{"LowerArm_R", Mesh::RoundedBox, {0.2f, 0.45f, 0.2f}, {0.0f, -0.22f, 0.0f}, Paint::Frame, true},
    PartShape{"Hand_R", Mesh::Sphere, {0.3f, 0.3f, 0.3f}, {0.0f, -0.1f, 0.0f}, Paint::Gloves, false},
    PartShape{"UpperArm_L", Mesh::RoundedBox, {0.22f, 0.5f, 0.22f}, {0.0f, -0.25f, 0.0f}, Paint::Armour, true},
    PartShape{"LowerArm_L", Mesh::RoundedBox, {0.2f, 0.45f, 0.2f}, {0.0f, -0.22f, 0.0f}, Paint::Frame, true},
    PartShape{"Hand_L", Mesh::Sphere, {0.3f, 0.3f, 0.3f}, {0.0f, -0.1f, 0.0f}, Paint::Gloves, false},
    PartShape{"Leg_R", Mesh::RoundedBox, {0.26f, 0.5f, 0.26f}, {0.0f, -0.25f, 0.0f}, Paint::Armour, true},
    PartShape{"Shin_R", Mesh::RoundedBox, {0.24f, 0.42f, 0.24f}, {0.0f, -0.21f, 0.0f}, Paint::Frame, true},
    PartShape{"Foot_R", Mesh::RoundedBox, {0.26f, 0.1f, 0.42f}, {0.0f, -0.04f, 0.08f}, Paint::Joints, false},
    PartShape{"Leg_L", Mesh::RoundedBox, {0.26f, 0.5f, 0.26f}, {0.0f, -0.25f, 0.0f}, Paint::Armour, true},
    PartShape{"Shin_L", Mesh::RoundedBox, {0.24f, 0.42f, 0.24f}, {0.0f, -0.21f, 0.0f}, Paint::Frame, true},
    PartShape{"Foot_L", Mesh::RoundedBox, {0.26f, 0.1f, 0.42f}, {0.0f, -0.04f, 0.08f}, Paint::Joints, false},
};

constexpr std::array kVolumesA{
    LimbVolume{tags::ABC, tags::ABC, "Body", kBodyBoxCenter, 0.0f},
    LimbVolume{tags::ARHC, tags::ARHC, "Hand_R", {0.0f, -0.1f, 0.0f}, 0.22f},
    LimbVolume{tags::ALHC, "", "Hand_L", {0.0f, -0.1f, 0.0f}, 0.22f},
    LimbVolume{tags::ARFC, tags::ARFC, "Foot_R", {0.0f, -0.04f, 0.12f}, 0.22f},
    LimbVolume{tags::ALFC, tags::ALFC, "Foot_L", {0.0f, -0.04f, 0.12f}, 0.22f},
    LimbVolume{tags::ARLC, tags::ARLC, "Shin_R", {0.0f, -0.21f, 0.0f}, 0.2f},
};
constexpr std::array kVolumesB{
    LimbVolume{tags::BHC, "", "Body", kBodyBoxCenter, 0.0f},
    LimbVolume{tags::BRHC, tags::BRHC, "Hand_R", {0.0f, -0.1f, 0.0f}, 0.22f},
    LimbVolume{tags::BRFC, tags::BRFC, "Foot_R", {0.0f, -0.04f, 0.12f}, 0.22f},
    LimbVolume{tags::BLFC, tags::BLFC, "Foot_L", {0.0f, -0.04f, 0.12f}, 0.22f},
};

glm::vec4 paint(const RobotLook& look, Paint p) {
  switch (p) {
    case Paint::Armour: return look.armour;
    case Paint::Frame: return look.frame;
    case Paint::Joints:
    case Paint::Gloves: return look.joints;
  }
  // Reached only by a value outside the enum, since the switch covers every enumerator.
  return look.armour;
}

// The add-ons ride on their part as plain visuals; no state moves them.
void dress(eng::Scene& scene, const RobotLook& look, eng::GameObject& head, eng::GameObject& body) {
  auto& visor = scene.create("Visor", &head);
  // The head is 0.42 deep about its joint, so z = 0.21 puts the visor's middle on the front face
  // and half of its thickness stands out.
  add_visual(visor, Mesh::RoundedBox, {0.34f, 0.09f, 0.05f}, {0.0f, 0.24f, 0.21f}, look.visor).emissive = 1.0f;
  if (look.horns)
    for (float side : {-1.0f, 1.0f}) {
      auto& horn = scene.create(side < 0 ? "Horn_L" : "Horn_R", &head);
      horn.local_position = {0.16f * side, 0.4f, 0.0f};
      // The sign leans each horn outward: side = 1 rolls by -20 degrees, which tips the horn's top
      // towards +x, and side = -1 mirrors it. The mesh centre at half the height keeps the horn's
      // foot at its pivot, so the lean does not lift it off the head.
      horn.local_rotation = glm::quat(glm::radians(glm::vec3(0.0f, 0.0f, -20.0f * side)));
      add_visual(horn, Mesh::Cylinder, {0.06f, 0.22f, 0.06f}, {0.0f, 0.11f, 0.0f}, look.joints);
    }
  if (look.shoulder_pads)
    for (float side : {-1.0f, 1.0f}) {
      auto& pad = scene.create(side < 0 ? "ShoulderPad_L" : "ShoulderPad_R", &body);
      // 0.52 is the upper arm's joint in kRig; the bulk factor moves the pad outward as the torso
      // widens, to x = 0.624 at a bulk of 1.2.
      pad.local_position = {0.52f * side * look.bulk, 0.84f, 0.0f};
      add_visual(pad, Mesh::RoundedBox, {0.34f * look.bulk, 0.14f, 0.36f}, {0.0f, 0.0f, 0.0f}, look.frame);
    }
  if (look.crest) {
    auto& crest = scene.create("Crest", &head);
    add_visual(crest, Mesh::RoundedBox, {0.07f, 0.16f, 0.44f}, {0.0f, 0.5f, -0.02f}, look.frame).shine = look.shine;
  }
  if (look.backpack)
    for (float side : {-1.0f, 1.0f}) {
      auto& pack = scene.create(side < 0 ? "Thruster_L" : "Thruster_R", &body);
      // The torso's back face lies at z = -0.25 times the bulk, so scaling this offset too keeps
      // the thruster's axis behind the back for a thicker robot.
      pack.local_position = {0.16f * side * look.bulk, 0.55f, -0.3f * look.bulk};
      add_visual(pack, Mesh::Cylinder, {0.16f, 0.42f, 0.16f}, {0.0f, 0.0f, 0.0f}, look.frame).shine = look.shine;
      auto& glow = scene.create(side < 0 ? "ThrusterGlow_L" : "ThrusterGlow_R", &pack);
      add_visual(glow, Mesh::Sphere, {0.11f, 0.11f, 0.11f}, {0.0f, -0.22f, 0.0f}, look.visor).emissive = 0.9f;
    }
  auto& core = scene.create("Core", &body);
  // The chest plate the core sits in, a shade darker than the armour.
  auto& plate = scene.create("ChestPlate", &body);
  // The plate is centred on the torso's front face, 0.25 times the bulk. At a bulk of 1 its front
  // is at z = 0.28 and the core's centre at 0.29, so more than half of the core shows.
  add_visual(plate, Mesh::RoundedBox, {0.5f * look.bulk, 0.34f, 0.06f}, {0.0f, 0.56f, 0.25f * look.bulk},
             glm::vec4(glm::vec3(look.armour) * 0.7f, 1.0f))
      .shine = look.shine;
  add_visual(core, Mesh::Sphere, {0.16f, 0.16f, 0.16f}, {0.0f, 0.56f, 0.27f * look.bulk + 0.02f}, look.visor).emissive =
      0.9f;
}

}  // namespace

std::span<const RigPart> rig_parts() { return kRig; }

// Compares text, not pointers, so a name built at run time finds its part too.
const RigPart* rig_part(std::string_view name) {
  for (const RigPart& p : kRig)
    if (name == p.name) return &p;
  return nullptr;
}

// A scene without a round gets a null from round_at, which must be tested before the opponent is
// read.
Opponent opponent_for_scene(int scene_no) {
  const Round* round = round_at(scene_no);
  return round ? round->opponent : Opponent::Optimus;
}

const char* opponent_name(Opponent o) { return opponent_entry(o).name; }

const RobotLook& player_look() { return robot_look(Robot::A); }

Robot robot_of(Opponent o) {
  switch (o) {
    case Opponent::Optimus: return Robot::Optimus;
    case Opponent::SW: return Robot::SW;
    case Opponent::Mirage: return Robot::Mirage;
  }
  // Keeps the function defined for a value outside the enum, with the same fallback as
  // opponent_for_scene.
  return Robot::Optimus;
}

const RobotLook& opponent_look(Opponent o) { return robot_look(robot_of(o)); }

std::span<const LimbVolume> robot_A_volumes() { return kVolumesA; }
std::span<const LimbVolume> robot_B_volumes() { return kVolumesB; }

BuiltRobot build_robot(eng::Scene& scene, const RobotSpec& spec) {
  BuiltRobot out;
  eng::GameObject& root = scene.create(spec.object_name, spec.parent);
  root.tag = spec.tag;
  out.root = &root;

  // For a robot on show `out.receiver` stays null, so a caller that may get one must test it.
  if (!spec.on_show) {
    out.receiver = &eng::add_box_volume(root, kReceiverHalf, kReceiverCenter);
    root.add<eng::Body>();
  }

  const RobotLook& look = *spec.look;
  eng::GameObject& model = scene.create(spec.model_name, &root);
  // The scale goes on the model and not on the root, so the receiver box on the root keeps its
  // size whatever the look's height.
  model.local_scale = glm::vec3(look.height);
  out.model = &model;

  for (const RigPart& part : kRig) {
    // The lookup finds only parts already created, so kRig must list a parent before its children.
    eng::GameObject* parent = part.parent ? model.descendant(part.parent) : &model;
    eng::GameObject& o = scene.create(part.name, parent);
    o.local_position = part.joint;
    o.local_rotation = glm::quat(glm::radians(part.rest_euler));
  }
  for (const PartShape& s : kShapes) {
    eng::GameObject* o = model.descendant(s.part);
    glm::vec3 size = s.size;
    // Bulk widens x and z but leaves y, the length along the limb, so the meshes still meet at
    // joints that do not move. At a bulk of 1.2 an upper arm goes from 0.22 x 0.5 x 0.22 to 0.264
    // x 0.5 x 0.264.
    if (s.bulky) {
      size.x *= look.bulk;
      size.z *= look.bulk;
    }
    eng::Visual& v = add_visual(*o, s.mesh, size, s.center, paint(look, s.paint));
    v.shine = look.shine;
    if (s.paint == Paint::Gloves) v.emissive = look.glove_glow;
  }
  // Reshapes the visual the loop above gave the head, so it must run after it; the head's colour
  // and shine carry over.
  if (look.round_head) {
    auto* head = model.descendant("Head")->get<eng::Visual>();
    head->mesh = Mesh::Sphere;
    head->size = glm::vec3(0.46f);
    head->center = {0.0f, 0.22f, 0.0f};
  }
  dress(scene, look, *model.descendant("Head"), *model.descendant("Body"));
  // Round elbows and knees, painted as the part below them.
  for (const char* part : {"LowerArm_R", "LowerArm_L", "Shin_R", "Shin_L"}) {
    // The ball is a child of the lower part with no offset, so it stays on the joint however the
    // limb bends.
    auto& ball = scene.create(std::string(part) + "Joint", model.descendant(part));
    add_visual(ball, Mesh::Sphere, glm::vec3(0.21f * look.bulk), glm::vec3(0.0f), look.frame).shine = look.shine;
  }

  // At the rig's own size the volumes ride on their parts; a model the look scales
  // keeps them on the robot's object instead, at the unscaled pose (RigSizeReach).
  RigSizeReach* reach = nullptr;
  // An exact comparison: any height other than 1 takes the second path. A robot without volumes
  // needs no RigSizeReach, even when scaled.
  if (look.height != 1.0f && !spec.volumes.empty()) {
    reach = &root.add<RigSizeReach>();
    reach->model = &model;
  }
  for (const LimbVolume& lv : spec.volumes) {
    eng::GameObject* part = model.descendant(lv.part);
    eng::GameObject& o = scene.create(lv.name, reach ? &root : part);
    // The volume hangs from the root here, so the pair records which part it has to follow.
    if (reach) reach->rides.push_back({&o, part});
    o.tag = lv.tag;
    auto& v = o.add<eng::Volume>();
    // The centre is written in the part's axes on both paths, and the box uses it as well as the
    // spheres.
    v.center = lv.center;
    if (lv.radius > 0.0f) {
      v.shape = eng::Volume::Shape::Sphere;
      v.radius = lv.radius;
    } else {
      v.shape = eng::Volume::Shape::Box;
      v.half_extents = kBodyBoxHalf;
    }
  }

  // Runs after the loop so that every ride is already registered.
  if (reach) reach->place();

  auto& animator = root.add<eng::Animator>();
  animator.set_asset(spec.controller);
  out.animator = &animator;
  return out;
}

eng::GameObject& display_robot(eng::Scene& scene, const char* name, eng::GameObject* parent, Robot robot,
                               glm::vec3 position, float yaw) {
  // The empty volume list means no limb volumes and no RigSizeReach, whatever the look's height.
  // Every robot on show runs robot A's controller, which suits them all because they share one set
  // of part names.
  RobotSpec spec{name, "", "Model", &robot_look(robot), {}, robot_A_controller()};
  spec.parent = parent;
  spec.on_show = true;
  eng::GameObject& root = *build_robot(scene, spec).root;
  // build_robot leaves the root at its parent's origin, so the placing comes afterwards and
  // carries the whole robot with it.
  root.local_position = position;
  root.local_rotation = eng::yaw_rotation(yaw);
  return root;
}

}  // namespace game::assets
