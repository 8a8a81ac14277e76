#pragma once
// The robots' poses: one table per robot, one entry per animation state, each a few
// keys over the state's normalised time. A key lists only the parts it moves away
// from the guard (the rig's rest pose, robot_rig.cpp); every other part holds the
// guard at that key. A state without a key at 0 or at 1 starts or ends in the guard,
// so every clip blends cleanly into the next.
//
// Conventions of the table: `euler` is the part's local rotation in degrees. For arms
// and legs x = -90 points the limb straight forward (x = 0 hangs it down), for the
// hips, body and head a positive x leans forward; y = -25 on the body brings the
// right shoulder forward. `shift` moves the part's joint from its rest place, in the
// parent's axes: a shift of the hips along +z is a lunge towards the opponent.
//
// To tune where a blow lands, change the `shift` of "Hips" at the key at `peak`
// (the lunge) first; the reach test in tests/game/fight prints every blow's reach,
// and tests/game/hits/reach_test.cpp plays every blow through real contacts over the
// distances where the fight offers it. A limb that goes through the opponent's
// volume and comes back through it lands twice.

#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace eng {
struct PoseTrack;
}

namespace game::assets {

struct JointPose {
  const char* part;
  glm::vec3 euler;
  glm::vec3 shift{0.0f};
};

struct PoseKeyDef {
  float t;
  std::vector<JointPose> joints;
};

struct StatePose {
  const char* state;
  std::vector<PoseKeyDef> keys;
  /// For an attack: the key at which the blow lands, and the limb volume that lands it.
  float peak = -1.0f;
  const char* volume = nullptr;
};

std::span<const StatePose> robot_A_poses();
std::span<const StatePose> robot_B_poses();
/// The pose of one state of `poses`; null when the table has none.
const StatePose* find_pose(std::span<const StatePose> poses, const char* state);

/// The state's keys as the animator's tracks, one per part the state moves.
std::vector<eng::PoseTrack> pose_tracks(const StatePose& pose);

}  // namespace game::assets
