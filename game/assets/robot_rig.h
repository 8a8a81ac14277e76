#pragma once
// The robots' rigs: one skeleton of named part objects shared by robot A and the
// three opponents, dressed in each robot's own look, with the limb volumes that the
// hit receivers read by tag.
//
//   Robo_A / Robo_B        top-level: tag, receiver volume, Animator
//     Realroobot / Model   the visible robot (the car transformation hides it)
//       Hips
//         Body             torso; carries the body volume (ABC, BHC)
//           Head
//           UpperArm_R > LowerArm_R > Hand_R     (ARHC, BRHC)
//           UpperArm_L > LowerArm_L > Hand_L     (ALHC)
//         Leg_R > Shin_R (ARLC) > Foot_R (ARFC, BRFC)
//         Leg_L > Shin_L > Foot_L (ALFC, BLFC)
//
// Each part object sits at its joint; its rest transform below is the guard stance,
// so an animation state only lists the parts it moves away from the guard.

#include <memory>
#include <span>
#include <string_view>

#include <glm/glm.hpp>

#include "game/rounds.h"

namespace eng {
class Animator;
class GameObject;
class Scene;
class Volume;
struct ControllerAsset;
}  // namespace eng

namespace game::assets {

/// One part of the skeleton: its parent (none: under the model object), the joint's
/// rest position in the parent's axes and its rest rotation in degrees (x, y, z).
struct RigPart {
  const char* name;
  const char* parent;
  glm::vec3 joint;
  glm::vec3 rest_euler;
};
std::span<const RigPart> rig_parts();
/// The part of that name; null for a name the rig lacks.
const RigPart* rig_part(std::string_view name);

using game::Opponent;
/// The opponent of the scene's round (game/rounds.h); any other scene Optimus.
Opponent opponent_for_scene(int scene_no);
const char* opponent_name(Opponent o);

/// How a robot looks: colours, bulk and a few add-ons on the shared skeleton.
struct RobotLook {
  glm::vec4 armour;  ///< torso, thighs, upper arms
  glm::vec4 frame;   ///< forearms, shins, hips
  glm::vec4 joints;  ///< hands, feet
  glm::vec4 visor;   ///< the glowing eyes
  float bulk = 1.0f; ///< torso and limb thickness
  bool round_head = false;
  bool shoulder_pads = false;
  bool horns = false;
};
const RobotLook& player_look();
const RobotLook& opponent_look(Opponent o);

/// A limb volume: its object's name and tag, the part it rides on, where and how big.
struct LimbVolume {
  const char* name;
  const char* tag;  ///< "" for a volume no receiver reads
  const char* part;
  glm::vec3 center;
  float radius;  ///< a sphere; 0 makes the torso box below
};
std::span<const LimbVolume> robot_A_volumes();
std::span<const LimbVolume> robot_B_volumes();

/// The torso box of the body volumes and the receiver volume on the robot's own object.
inline constexpr glm::vec3 kBodyBoxHalf{0.4f, 0.45f, 0.3f};
inline constexpr glm::vec3 kBodyBoxCenter{0.0f, 0.45f, 0.0f};
inline constexpr glm::vec3 kReceiverHalf{0.45f, 1.0f, 0.35f};
inline constexpr glm::vec3 kReceiverCenter{0.0f, 1.1f, 0.0f};

struct RobotSpec {
  const char* object_name;  ///< "Robo_A"
  const char* tag;          ///< "Robo_ACol"
  const char* model_name;   ///< "Realroobot"
  const RobotLook* look;
  std::span<const LimbVolume> volumes;
  std::shared_ptr<const eng::ControllerAsset> controller;
  eng::GameObject* parent = nullptr;  ///< the robot's object is top-level without one
};

struct BuiltRobot {
  eng::GameObject* root = nullptr;
  eng::GameObject* model = nullptr;
  eng::Animator* animator = nullptr;
  eng::Volume* receiver = nullptr;
};

/// Builds a robot at its parent's origin (the world's without one), facing +z.
BuiltRobot build_robot(eng::Scene& scene, const RobotSpec& spec);

}  // namespace game::assets
