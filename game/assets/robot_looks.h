#pragma once
// How each robot looks, in one table read by every scene that shows a robot: the
// menus, the selection, the entrance and the fights, so a robot looks the same
// everywhere. The rig (robot_rig.h) dresses its shared skeleton in these looks; the
// selection's round thumbnails are drawn from them too.

#include <glm/glm.hpp>

namespace game::assets {

/// The four robots: the player's and the three opponents, in the order they are fought.
enum class Robot { A, Optimus, SW, Mirage };

/// How a robot looks: colours, bulk and the add-ons that give it its own outline.
struct RobotLook {
  glm::vec4 armour;  ///< torso, thighs, upper arms
  glm::vec4 frame;   ///< forearms, shins, hips
  glm::vec4 joints;  ///< hands, feet
  glm::vec4 visor;   ///< the glowing eyes and chest core
  float bulk = 1.0f; ///< torso and limb thickness
  float height = 1.0f;  ///< scale of the whole robot
  bool round_head = false;
  bool shoulder_pads = false;
  bool horns = false;
  bool crest = false;    ///< a fin along the top of the head
  bool backpack = false; ///< thrusters on the back
  float shine = 0.6f;    ///< 0 matt paint, 1 polished metal
  /// How far the gloves light themselves (0 painted, 1 glowing): a fist in shade still
  /// reads against the dark mat and the robots behind it.
  float glove_glow = 0.0f;
};

const RobotLook& robot_look(Robot r);

}  // namespace game::assets
