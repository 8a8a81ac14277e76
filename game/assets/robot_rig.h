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
// A look whose height is not 1 scales the model, and with it only what is drawn:
// such a robot's limb volumes are children of its own object, kept at their parts'
// unscaled pose (RigSizeReach.h), so every look reaches as far.

#include <memory>
#include <span>
#include <string_view>

#include <glm/glm.hpp>

#include "game/rounds.h"
#include "game/assets/robot_looks.h"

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

/// The look table's rows for robot A and for an opponent.
const RobotLook& player_look();
const RobotLook& opponent_look(Opponent o);
Robot robot_of(Opponent o);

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
  bool on_show = false;               ///< a menu's robot: no receiver volume, no physics body
};

struct BuiltRobot {
  eng::GameObject* root = nullptr;
  eng::GameObject* model = nullptr;
  eng::Animator* animator = nullptr;
  eng::Volume* receiver = nullptr;
};

/// Builds a robot at its parent's origin (the world's without one), facing +z.
BuiltRobot build_robot(eng::Scene& scene, const RobotSpec& spec);

/// A robot on show in a menu: the same rig and look as in the ring, breathing in its
/// guard, with no volumes; named `name`, under `parent`, at `position`, turned by
/// `yaw` degrees.
eng::GameObject& display_robot(eng::Scene& scene, const char* name, eng::GameObject* parent, Robot robot,
                               glm::vec3 position, float yaw);

}  // namespace game::assets
