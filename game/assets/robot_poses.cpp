/*
 * Holds the key poses of both robots' clips and turns them into the tracks the animator plays. A
 * table entry names a state and lists sparse keys, each at a fraction of the clip and naming only
 * the parts that leave their rest pose; attacks add the moment of the blow and the tag of the limb
 * that carries it. The controller builder looks a state up with find_pose and passes the entry to
 * pose_tracks, which fills the gaps from the rig's rest pose. A part left out of a key is
 * therefore at rest there, not where the key before left it.
 */
#include "game/assets/robot_poses.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animator.h"
#include "game/assets/robot_rig.h"
#include "game/assets/tags.h"

namespace game::assets {

namespace {

using K = PoseKeyDef;
using J = JointPose;

// Takes the shift first because nearly every hips key moves the body, while few turn it; JointPose
// stores the two the other way round. Leaving `euler` out sets the rotation to zero at that key,
// since a listed joint replaces its rest rotation. The shift is an offset from the hips' rest
// position, so 1.85 in z is a lunge of 1.85 ahead of the rest stance.
J hips(glm::vec3 shift, glm::vec3 euler = {}) { return {"Hips", euler, shift}; }

// Moves shared by both robots.
// The guard breathes and rocks from foot to foot, fists bobbing with it. `turn` is
// the body's yaw (robot B stands a little side-on).
std::vector<K> guard(float turn) {
  // No keys at 0 and 1 are given: pose_tracks adds both at rest, so the loop ends exactly as it
  // begins. `turn` is repeated in all three keys because a key sets a part's whole rotation;
  // dropping it from one would turn the body back to its rest yaw there. The side shift and the
  // hips' roll change sign between 0.25 and 0.75, which makes the rocking, and the deepest dip,
  // -0.06, falls between them at 0.5, where the head tilts to offset part of the body's lean.
  return {
      {0.25f, {hips({0.035f, -0.03f, 0.0f}, {0.0f, 0.0f, -2.0f}), {"Body", {5.0f, turn, 2.5f}},
               {"UpperArm_R", {-38.0f, 0.0f, 12.0f}}, {"UpperArm_L", {-37.0f, 0.0f, -12.0f}}}},
      {0.5f, {hips({0.0f, -0.06f, 0.0f}), {"Body", {9.0f, turn, 0.0f}}, {"Head", {-4.0f, 0.0f, 0.0f}},
              {"UpperArm_R", {-31.0f, 0.0f, 13.0f}}, {"UpperArm_L", {-36.0f, 0.0f, -13.0f}}}},
      {0.75f, {hips({-0.035f, -0.03f, 0.0f}, {0.0f, 0.0f, 2.0f}), {"Body", {5.0f, turn, -2.5f}},
               {"UpperArm_R", {-36.0f, 0.0f, 12.0f}}, {"UpperArm_L", {-43.0f, 0.0f, -12.0f}}}},
  };
}
// Robot A's guard faces straight ahead; robot B calls guard(8.0f) in its own table instead of
// sharing this one. Like the other shared moves it is read while the pose tables are being built
// at static initialisation, which runs from top to bottom within one source file. Keep these lists
// in this file and above the tables, or a table could be filled from a list that does not exist
// yet.
const std::vector<K> kIdleBob = guard(0.0f);
// Steps: the hips dip as a foot lands and rise as it passes, the body turning with
// the stride.
const std::vector<K> kWalkForward{
    {0.25f, {hips({0.0f, -0.06f, 0.0f}), {"Body", {6.0f, 6.0f, 0.0f}}, {"Leg_R", {-30.0f, 0.0f, 3.0f}},
             {"Leg_L", {20.0f, 0.0f, -3.0f}}, {"Shin_L", {34.0f, 0.0f, 0.0f}}}},
    {0.5f, {hips({0.0f, 0.0f, 0.0f}), {"Body", {5.0f, 0.0f, 0.0f}}, {"Shin_R", {20.0f, 0.0f, 0.0f}}}},
    {0.75f, {hips({0.0f, -0.06f, 0.0f}), {"Body", {6.0f, -6.0f, 0.0f}}, {"Leg_R", {24.0f, 0.0f, 3.0f}},
             {"Shin_R", {34.0f, 0.0f, 0.0f}}, {"Leg_L", {-36.0f, 0.0f, -3.0f}}}},
};
// Two keys are enough here, as the legs pass each other between them. The stride is the forward
// one mirrored: at 0.25 the right leg is at 24 and the left at -24, where walking forward has -30
// and 20. The dip is half as deep, 0.03 against 0.06. Shin_R is bent only at 0.25 and Shin_L only
// at 0.75, so each is straightened to its rest pose at the other key. The body is not named, so
// the clip gets no track for it.
const std::vector<K> kWalkBackward{
    {0.25f, {hips({0.0f, -0.03f, 0.0f}), {"Leg_R", {24.0f, 0.0f, 3.0f}}, {"Shin_R", {25.0f, 0.0f, 0.0f}},
             {"Leg_L", {-24.0f, 0.0f, -3.0f}}}},
    {0.75f, {hips({0.0f, -0.03f, 0.0f}), {"Leg_R", {-18.0f, 0.0f, 3.0f}}, {"Leg_L", {20.0f, 0.0f, -3.0f}},
             {"Shin_L", {25.0f, 0.0f, 0.0f}}}},
};
// Swept off the feet, down on the back, and up again.
const std::vector<K> kSweptDown{
    {0.2f, {hips({0.0f, 0.2f, 0.0f}, {-40.0f, 0.0f, 0.0f}), {"Leg_R", {-60.0f, 0.0f, 3.0f}},
            {"Leg_L", {-60.0f, 0.0f, -3.0f}}}},
    {0.4f, {hips({0.0f, -0.8f, -0.2f}, {-90.0f, 0.0f, 0.0f})}},
    {0.7f, {hips({0.0f, -0.8f, -0.2f}, {-90.0f, 0.0f, 0.0f})}},
    {0.85f, {hips({0.0f, -0.4f, -0.1f}, {-30.0f, 0.0f, 0.0f}), {"Body", {30.0f, 0.0f, 0.0f}}}},
};
// Down on the back, arms out, for good.
const std::vector<K> kDeath{
    {0.3f, {hips({0.0f, -0.2f, -0.3f}, {-20.0f, 0.0f, 0.0f}), {"Body", {-20.0f, 0.0f, 0.0f}},
            {"Head", {-20.0f, 0.0f, 0.0f}}}},
    {0.6f, {hips({0.0f, -0.82f, -0.6f}, {-90.0f, 0.0f, 0.0f}), {"UpperArm_R", {0.0f, 0.0f, 80.0f}},
            {"LowerArm_R", {0.0f, 0.0f, 0.0f}}, {"UpperArm_L", {0.0f, 0.0f, -80.0f}},
            {"LowerArm_L", {0.0f, 0.0f, 0.0f}}, {"Leg_R", {0.0f, 0.0f, 10.0f}}, {"Leg_L", {0.0f, 0.0f, -10.0f}}}},
    {1.0f, {hips({0.0f, -0.82f, -0.6f}, {-90.0f, 0.0f, 0.0f}), {"UpperArm_R", {0.0f, 0.0f, 80.0f}},
            {"LowerArm_R", {0.0f, 0.0f, 0.0f}}, {"UpperArm_L", {0.0f, 0.0f, -80.0f}},
            {"LowerArm_L", {0.0f, 0.0f, 0.0f}}, {"Leg_R", {0.0f, 0.0f, 10.0f}}, {"Leg_L", {0.0f, 0.0f, -10.0f}}}},
};
// Both fists up, a little hop.
// Two punches at the sky a second, hopping, head thrown back.
const std::vector<K> kCheer{
    {0.22f, {hips({0.0f, 0.2f, 0.0f}), {"Head", {-15.0f, 0.0f, 0.0f}}, {"UpperArm_R", {-172.0f, 0.0f, 14.0f}},
             {"LowerArm_R", {-8.0f, 0.0f, 0.0f}}, {"UpperArm_L", {-172.0f, 0.0f, -14.0f}},
             {"LowerArm_L", {-8.0f, 0.0f, 0.0f}}}},
    {0.5f, {hips({0.0f, -0.06f, 0.0f}), {"UpperArm_R", {-120.0f, 0.0f, 30.0f}}, {"LowerArm_R", {-70.0f, 0.0f, 0.0f}},
            {"UpperArm_L", {-120.0f, 0.0f, -30.0f}}, {"LowerArm_L", {-70.0f, 0.0f, 0.0f}}}},
    {0.72f, {hips({0.0f, 0.2f, 0.0f}), {"Head", {-15.0f, 0.0f, 0.0f}}, {"UpperArm_R", {-172.0f, 0.0f, 14.0f}},
             {"LowerArm_R", {-8.0f, 0.0f, 0.0f}}, {"UpperArm_L", {-172.0f, 0.0f, -14.0f}},
             {"LowerArm_L", {-8.0f, 0.0f, 0.0f}}}},
};
// A head snapped back by a punch.
// Snapped at once, recovered slowly.
const std::vector<K> kHeadSnap{
    {0.12f, {hips({0.0f, 0.0f, -0.24f}), {"Body", {-15.0f, 0.0f, 0.0f}}, {"Head", {-32.0f, 0.0f, 6.0f}}}},
    {0.45f, {hips({0.0f, 0.0f, -0.14f}), {"Body", {-8.0f, 0.0f, 0.0f}}, {"Head", {-14.0f, 0.0f, 3.0f}}}},
};

// Robot A. Reach figures are the limb volume's centre ahead of the robot's own origin.
const std::vector<StatePose> kPosesA{
    {"ReadyIdle_A", kIdleBob},
    {"EntryWalk_A", kWalkForward},
    {"WalkFwd_A", kWalkForward},
    {"WalkBwd_A", kWalkBackward},
    {"R_punch",
     {{0.2f, {{"Body", {4.0f, 15.0f, 0.0f}}, {"UpperArm_R", {-20.0f, 0.0f, 20.0f}},
              {"LowerArm_R", {-120.0f, 0.0f, 0.0f}}}},
      {0.45f, {hips({0.0f, -0.05f, 1.85f}), {"Body", {10.0f, -25.0f, 0.0f}}, {"UpperArm_R", {-90.0f, 0.0f, 0.0f}},
               {"LowerArm_R", {0.0f, 0.0f, 0.0f}}, {"Leg_R", {30.0f, 0.0f, 3.0f}}}},
      {0.7f, {hips({0.0f, -0.03f, 0.5f}), {"Body", {6.0f, -10.0f, 0.0f}}}}},
     0.45f, tags::ARHC},
    {"comboPunch_A",
     {{0.25f, {hips({0.0f, 0.0f, 0.5f}), {"Body", {6.0f, 20.0f, 0.0f}}, {"UpperArm_L", {-90.0f, 0.0f, 0.0f}},
               {"LowerArm_L", {0.0f, 0.0f, 0.0f}}}},
      {0.45f, {hips({0.0f, -0.1f, 0.4f}), {"Body", {4.0f, 15.0f, 0.0f}}, {"UpperArm_R", {-10.0f, 0.0f, 25.0f}},
               {"LowerArm_R", {-120.0f, 0.0f, 0.0f}}}},
      {0.7f, {hips({0.0f, -0.05f, 1.8f}), {"Body", {12.0f, -30.0f, 0.0f}}, {"UpperArm_R", {-92.0f, 0.0f, 0.0f}},
              {"LowerArm_R", {0.0f, 0.0f, 0.0f}}, {"Leg_R", {30.0f, 0.0f, 3.0f}}}},
      {0.85f, {hips({0.0f, 0.0f, 0.5f})}}},
     0.7f, tags::ARHC},
    {"Kick1",
     {{0.25f, {hips({0.0f, 0.0f, 0.3f}), {"Leg_R", {-80.0f, 0.0f, 0.0f}}, {"Shin_R", {90.0f, 0.0f, 0.0f}}}},
      {0.5f, {hips({0.0f, 0.0f, 2.19f}), {"Body", {-15.0f, 0.0f, 0.0f}}, {"Leg_R", {-90.0f, 0.0f, 0.0f}},
              {"Shin_R", {0.0f, 0.0f, 0.0f}}, {"Foot_R", {-30.0f, 0.0f, 0.0f}}}},
      {0.75f, {hips({0.0f, 0.0f, 0.4f}), {"Leg_R", {-50.0f, 0.0f, 0.0f}}, {"Shin_R", {70.0f, 0.0f, 0.0f}}}}},
     0.5f, tags::ARFC},
    {"Kick2",
     {{0.3f, {hips({0.0f, 0.0f, 0.3f}, {0.0f, 20.0f, 0.0f}), {"Leg_L", {-80.0f, 0.0f, 0.0f}},
              {"Shin_L", {90.0f, 0.0f, 0.0f}}}},
      {0.55f, {hips({0.0f, 0.05f, 2.21f}), {"Body", {-18.0f, 0.0f, 0.0f}}, {"Leg_L", {-95.0f, 0.0f, 0.0f}},
               {"Shin_L", {0.0f, 0.0f, 0.0f}}, {"Foot_L", {-30.0f, 0.0f, 0.0f}}}},
      {0.8f, {hips({0.0f, 0.0f, 0.4f}), {"Leg_L", {-50.0f, 0.0f, 0.0f}}, {"Shin_L", {70.0f, 0.0f, 0.0f}}}}},
     0.55f, tags::ALFC},
    {"JabCross",
     {{0.3f, {hips({0.0f, 0.0f, 0.5f}), {"Body", {6.0f, 18.0f, 0.0f}}, {"UpperArm_L", {-90.0f, 0.0f, 0.0f}},
              {"LowerArm_L", {0.0f, 0.0f, 0.0f}}}},
      {0.65f, {hips({0.0f, -0.05f, 2.01f}), {"Body", {8.0f, -28.0f, 0.0f}}, {"UpperArm_R", {-90.0f, 0.0f, 0.0f}},
               {"LowerArm_R", {0.0f, 0.0f, 0.0f}}}}},
     0.65f, tags::ARHC},
    {"SurpriseUpperCut_A",
     {{0.2f, {hips({0.0f, -0.2f, 0.2f}), {"Body", {20.0f, 0.0f, 0.0f}}, {"UpperArm_R", {-10.0f, 0.0f, 10.0f}},
              {"LowerArm_R", {-90.0f, 0.0f, 0.0f}}}},
      // Up from the crouch under robot B's chin: as far ahead as a punch, or it never lands.
      {0.5f, {hips({0.0f, 0.05f, 2.05f}), {"Body", {5.0f, -25.0f, 0.0f}}, {"UpperArm_R", {-70.0f, 0.0f, 10.0f}},
              {"LowerArm_R", {-60.0f, 0.0f, 0.0f}}}},
      {0.75f, {hips({0.0f, 0.0f, 0.5f}), {"Body", {0.0f, -8.0f, 0.0f}}}}},
     0.5f, tags::ARHC},
    // Robot A starts 6.5 away (the move's own marks): a front flip that lands the kick.
    {"flipkick",
     {{0.15f, {hips({0.0f, -0.25f, 0.0f}), {"Body", {25.0f, 0.0f, 0.0f}}}},
      {0.3f, {hips({0.0f, 0.9f, 1.6f}, {120.0f, 0.0f, 0.0f}), {"Leg_R", {-60.0f, 0.0f, 0.0f}},
              {"Shin_R", {110.0f, 0.0f, 0.0f}}, {"Leg_L", {-60.0f, 0.0f, 0.0f}}, {"Shin_L", {110.0f, 0.0f, 0.0f}}}},
      {0.45f, {hips({0.0f, 1.3f, 3.4f}, {240.0f, 0.0f, 0.0f}), {"Leg_R", {-60.0f, 0.0f, 0.0f}},
               {"Shin_R", {110.0f, 0.0f, 0.0f}}, {"Leg_L", {-60.0f, 0.0f, 0.0f}}, {"Shin_L", {110.0f, 0.0f, 0.0f}}}},
      {0.62f, {hips({0.0f, 0.4f, 5.35f}), {"Body", {-10.0f, 0.0f, 0.0f}}, {"Leg_R", {-90.0f, 0.0f, 0.0f}},
               {"Shin_R", {0.0f, 0.0f, 0.0f}}, {"Leg_L", {20.0f, 0.0f, 0.0f}}, {"Shin_L", {60.0f, 0.0f, 0.0f}}}},
      {0.8f, {hips({0.0f, 0.6f, 3.0f}), {"Leg_R", {-30.0f, 0.0f, 0.0f}}, {"Shin_R", {60.0f, 0.0f, 0.0f}}}}},
     0.62f, tags::ARFC},
    // From its mark 3.5 away: down on one knee, the right leg sweeps in from the side.
    // Leaning back over the sweeping leg, arms out: leaning in, the body sank into
    // robot B. (Only the leg carries the blow.)
    {"LegSweep_A",
     {{0.25f, {hips({0.0f, -0.45f, 0.9f}), {"Body", {-10.0f, 0.0f, 0.0f}}, {"UpperArm_R", {-30.0f, 0.0f, 40.0f}},
               {"UpperArm_L", {-30.0f, 0.0f, -40.0f}}, {"Leg_L", {-30.0f, 0.0f, -3.0f}},
               {"Shin_L", {100.0f, 0.0f, 0.0f}}, {"Leg_R", {-20.0f, 0.0f, 70.0f}}}},
      {0.5f, {hips({0.0f, -0.5f, 2.43f}), {"Body", {-30.0f, 0.0f, 0.0f}}, {"UpperArm_R", {-20.0f, 0.0f, 55.0f}},
              {"LowerArm_R", {-30.0f, 0.0f, 0.0f}}, {"UpperArm_L", {-20.0f, 0.0f, -55.0f}},
              {"LowerArm_L", {-30.0f, 0.0f, 0.0f}}, {"Leg_L", {-30.0f, 0.0f, -3.0f}},
              {"Shin_L", {100.0f, 0.0f, 0.0f}}, {"Leg_R", {-85.0f, 0.0f, 10.0f}}, {"Shin_R", {0.0f, 0.0f, 0.0f}}}},
      {0.75f, {hips({0.0f, -0.4f, 1.0f}), {"Body", {-5.0f, 0.0f, 0.0f}}, {"Leg_L", {-30.0f, 0.0f, -3.0f}},
               {"Shin_L", {100.0f, 0.0f, 0.0f}}}}},
     0.5f, tags::ARFC},
    // From 10.2 away, in slow motion: a flying kick with the left foot.
    {"SuperKick",
     {{0.15f, {hips({0.0f, -0.3f, 0.0f}), {"Body", {25.0f, 0.0f, 0.0f}}}},
      {0.35f, {hips({0.0f, 1.6f, 4.0f}, {20.0f, 0.0f, 0.0f}), {"Leg_L", {-60.0f, 0.0f, 0.0f}},
               {"Shin_L", {100.0f, 0.0f, 0.0f}}, {"Leg_R", {20.0f, 0.0f, 0.0f}}, {"Shin_R", {60.0f, 0.0f, 0.0f}}}},
      {0.55f, {hips({0.0f, 0.5f, 9.08f}), {"Body", {-20.0f, 0.0f, 0.0f}}, {"Leg_L", {-92.0f, 0.0f, 0.0f}},
               {"Shin_L", {0.0f, 0.0f, 0.0f}}, {"Leg_R", {20.0f, 0.0f, 0.0f}}, {"Shin_R", {60.0f, 0.0f, 0.0f}}}},
      {0.75f, {hips({0.0f, 0.4f, 8.0f})}},
      {0.9f, {hips({0.0f, 0.6f, 4.0f}), {"Body", {-10.0f, 0.0f, 0.0f}}}}},
     0.55f, tags::ALFC},
    {"R_PunchReceive_A", kHeadSnap},
    // Knocked back a stride and doubled over on bent knees, a hand to the body, then
    // up again: hurt, but on its feet (only a knockout floors a robot).
    {"KickReceive_A",
     {{0.12f, {hips({0.0f, 0.0f, -0.5f}), {"Body", {-30.0f, 0.0f, 0.0f}}, {"Head", {-20.0f, 0.0f, 0.0f}}}},
      {0.3f, {hips({0.0f, -0.28f, -0.8f}), {"Body", {32.0f, 0.0f, 4.0f}}, {"Head", {12.0f, 0.0f, 0.0f}},
              {"Leg_R", {-32.0f, 0.0f, 4.0f}}, {"Shin_R", {55.0f, 0.0f, 0.0f}}, {"Leg_L", {-20.0f, 0.0f, -4.0f}},
              {"Shin_L", {45.0f, 0.0f, 0.0f}}, {"UpperArm_R", {-20.0f, 0.0f, 20.0f}},
              {"LowerArm_R", {-100.0f, 0.0f, 0.0f}}}},
      {0.7f, {hips({0.0f, -0.24f, -0.8f}), {"Body", {26.0f, 0.0f, -4.0f}}, {"Head", {8.0f, 0.0f, 0.0f}},
              {"Leg_R", {-30.0f, 0.0f, 4.0f}}, {"Shin_R", {50.0f, 0.0f, 0.0f}}, {"Leg_L", {-18.0f, 0.0f, -4.0f}},
              {"Shin_L", {40.0f, 0.0f, 0.0f}}, {"UpperArm_R", {-20.0f, 0.0f, 20.0f}},
              {"LowerArm_R", {-100.0f, 0.0f, 0.0f}}}},
      {0.9f, {hips({0.0f, -0.08f, -0.4f}), {"Body", {8.0f, 0.0f, 0.0f}}}}}},
    {"superKickInvertedReceive_A",
     {{0.25f, {hips({0.0f, 0.0f, -0.4f}), {"Body", {-20.0f, 15.0f, 0.0f}}, {"Head", {-35.0f, 0.0f, 0.0f}}}},
      {0.6f, {hips({0.0f, 0.0f, -0.3f}), {"Body", {-8.0f, 5.0f, 0.0f}}}}}},
    {"LegSweepReceive_A", kSweptDown},
    {"Death_A", kDeath},
    {"Victory_A", kCheer},
};

// Robot B. Its punches reach 3.0 to 3.1 from where it stands, its leg attacks 3.7.
const std::vector<StatePose> kPosesB{
    {"ReadyIdle", guard(8.0f)},
    {"dizzy_Idle",
     {{0.25f, {{"Head", {0.0f, 0.0f, 15.0f}}, {"Body", {-6.0f, 0.0f, 8.0f}}, {"UpperArm_R", {-5.0f, 0.0f, 15.0f}},
               {"LowerArm_R", {-30.0f, 0.0f, 0.0f}}, {"UpperArm_L", {-5.0f, 0.0f, -15.0f}},
               {"LowerArm_L", {-30.0f, 0.0f, 0.0f}}}},
      {0.5f, {hips({0.0f, -0.05f, 0.0f}), {"Head", {0.0f, 0.0f, -15.0f}}, {"Body", {-6.0f, 0.0f, -8.0f}},
              {"UpperArm_R", {-5.0f, 0.0f, 15.0f}}, {"LowerArm_R", {-30.0f, 0.0f, 0.0f}},
              {"UpperArm_L", {-5.0f, 0.0f, -15.0f}}, {"LowerArm_L", {-30.0f, 0.0f, 0.0f}}}},
      {0.75f, {{"Head", {0.0f, 0.0f, 12.0f}}, {"Body", {-4.0f, 0.0f, 6.0f}}, {"UpperArm_R", {-15.0f, 0.0f, 15.0f}},
               {"LowerArm_R", {-60.0f, 0.0f, 0.0f}}, {"UpperArm_L", {-15.0f, 0.0f, -15.0f}},
               {"LowerArm_L", {-60.0f, 0.0f, 0.0f}}}}}},
    {"WalkFwd_B", kWalkForward},
    {"WalkBwd_B", kWalkBackward},
    // Leaning back over the sweeping leg, as robot A's own.
    {"LegSweep_B",
     {{0.25f, {hips({0.0f, -0.45f, 0.6f}), {"Body", {-10.0f, 0.0f, 0.0f}}, {"UpperArm_R", {-30.0f, 0.0f, 40.0f}},
               {"UpperArm_L", {-30.0f, 0.0f, -40.0f}}, {"Leg_L", {-30.0f, 0.0f, -3.0f}},
               {"Shin_L", {100.0f, 0.0f, 0.0f}}, {"Leg_R", {-20.0f, 0.0f, 30.0f}}}},
      {0.5f, {hips({0.0f, -0.5f, 2.76f}), {"Body", {-30.0f, 0.0f, 0.0f}}, {"UpperArm_R", {-20.0f, 0.0f, 55.0f}},
              {"LowerArm_R", {-30.0f, 0.0f, 0.0f}}, {"UpperArm_L", {-20.0f, 0.0f, -55.0f}},
              {"LowerArm_L", {-30.0f, 0.0f, 0.0f}}, {"Leg_L", {-30.0f, 0.0f, -3.0f}},
              {"Shin_L", {100.0f, 0.0f, 0.0f}}, {"Leg_R", {-85.0f, 0.0f, 10.0f}}, {"Shin_R", {0.0f, 0.0f, 0.0f}}}},
      {0.75f, {hips({0.0f, -0.4f, 0.7f}), {"Body", {-5.0f, 0.0f, 0.0f}}, {"Leg_L", {-30.0f, 0.0f, -3.0f}},
               {"Shin_L", {100.0f, 0.0f, 0.0f}}}}},
     0.5f, tags::BRFC},
    {"Kick_B",
     {{0.25f, {hips({0.0f, 0.0f, 0.3f}, {0.0f, -25.0f, 0.0f}), {"Leg_R", {-70.0f, 0.0f, 30.0f}},
               {"Shin_R", {90.0f, 0.0f, 0.0f}}}},
      {0.45f, {hips({0.0f, 0.0f, 2.8f}), {"Body", {-15.0f, 0.0f, 0.0f}}, {"Leg_R", {-88.0f, 0.0f, 0.0f}},
               {"Shin_R", {0.0f, 0.0f, 0.0f}}, {"Foot_R", {-30.0f, 0.0f, 0.0f}}}},
      {0.55f, {hips({0.0f, 0.0f, 2.2f}), {"Body", {-10.0f, 0.0f, 0.0f}}, {"Leg_R", {-60.0f, 0.0f, 70.0f}},
               {"Shin_R", {20.0f, 0.0f, 0.0f}}}},
      {0.7f, {hips({0.0f, 0.0f, 0.6f}), {"Leg_R", {-40.0f, 0.0f, 50.0f}}, {"Shin_R", {60.0f, 0.0f, 0.0f}}}}},
     0.45f, tags::BRFC},
    {"R_punch_B",
     {{0.3f, {hips({0.0f, -0.05f, -0.1f}), {"Body", {0.0f, 25.0f, 0.0f}}, {"UpperArm_R", {-10.0f, 0.0f, 30.0f}},
              {"LowerArm_R", {-120.0f, 0.0f, 0.0f}}}},
      {0.5f, {hips({0.0f, -0.05f, 1.79f}), {"Body", {12.0f, -28.0f, 0.0f}}, {"UpperArm_R", {-90.0f, 0.0f, 0.0f}},
              {"LowerArm_R", {0.0f, 0.0f, 0.0f}}, {"Leg_R", {30.0f, 0.0f, 3.0f}}}},
      {0.65f, {hips({0.0f, -0.05f, 0.9f}), {"Body", {10.0f, -20.0f, 0.0f}}, {"UpperArm_R", {-85.0f, 0.0f, 0.0f}},
               {"LowerArm_R", {-10.0f, 0.0f, 0.0f}}}}},
     0.5f, tags::BRHC},
    {"superInvertedKick_B",
     {{0.25f, {hips({0.0f, 0.0f, 0.3f}), {"Body", {-20.0f, 0.0f, 0.0f}}, {"Leg_R", {-100.0f, 0.0f, 0.0f}},
               {"Shin_R", {100.0f, 0.0f, 0.0f}}}},
      {0.5f, {hips({0.0f, 0.05f, 2.28f}), {"Body", {-30.0f, 0.0f, 0.0f}}, {"Leg_R", {-115.0f, 0.0f, 0.0f}},
              {"Shin_R", {0.0f, 0.0f, 0.0f}}}},
      {0.75f, {hips({0.0f, 0.0f, 0.5f}), {"Leg_R", {-50.0f, 0.0f, 0.0f}}, {"Shin_R", {70.0f, 0.0f, 0.0f}}}}},
     0.5f, tags::BRFC},
    {"R_PunchReceive", kHeadSnap},
    {"R_SmashReceive",
     {{0.3f, {hips({0.0f, -0.05f, -0.25f}), {"Body", {25.0f, 0.0f, 0.0f}}, {"Head", {15.0f, 0.0f, 0.0f}}}}}},
    {"ComboPunchReceive_B",
     {{0.25f, {hips({0.0f, 0.0f, -0.5f}), {"Body", {-22.0f, 20.0f, 0.0f}}, {"Head", {-30.0f, 20.0f, 0.0f}}}},
      {0.6f, {hips({0.0f, -0.05f, -0.3f}), {"Body", {-8.0f, 10.0f, 0.0f}}}}}},
    {"JabCrossReceive_B",
     {{0.2f, {hips({0.0f, 0.0f, -0.15f}), {"Head", {-20.0f, -15.0f, 0.0f}}}},
      {0.5f, {hips({0.0f, 0.0f, -0.3f}), {"Body", {-12.0f, 0.0f, 0.0f}}, {"Head", {-25.0f, 15.0f, 0.0f}}}}}},
    {"uppercut",
     {{0.2f, {hips({0.0f, 0.5f, -0.3f}, {-30.0f, 0.0f, 0.0f}), {"Head", {-40.0f, 0.0f, 0.0f}}}},
      {0.45f, {hips({0.0f, 0.2f, -0.6f}, {-20.0f, 0.0f, 0.0f}), {"Head", {-30.0f, 0.0f, 0.0f}}}},
      {0.7f, {hips({0.0f, -0.1f, -0.7f}), {"Body", {20.0f, 0.0f, 0.0f}}}}}},
    {"KickReceive2",
     {{0.25f, {hips({0.0f, -0.1f, -0.4f}), {"Body", {40.0f, 0.0f, 0.0f}}, {"Head", {20.0f, 0.0f, 0.0f}}}},
      {0.6f, {hips({0.0f, -0.1f, -0.5f}), {"Body", {30.0f, 0.0f, 0.0f}}}}}},
    {"LegSweepReceive_B", kSweptDown},
    {"bodyHit",
     {{0.25f, {hips({0.0f, 0.4f, -1.5f}, {-60.0f, 0.0f, 0.0f}), {"Head", {-30.0f, 0.0f, 0.0f}}}},
      {0.6f, {hips({0.0f, -0.7f, -2.5f}, {-85.0f, 0.0f, 0.0f})}},
      {1.0f, {hips({0.0f, -0.8f, -2.5f}, {-90.0f, 0.0f, 0.0f})}}}},
    {"Death_B", kDeath},
    {"Victory_B", kCheer},
};

}  // namespace

// The span views a static table that lives as long as the program, so callers may keep it, and
// pointers into it, without owning anything. The table is filled at static initialisation, so do
// not call this from the initialiser of a global in another source file: the order between files
// is not fixed and the span could come out empty.
std::span<const StatePose> robot_A_poses() { return kPosesA; }
// The same terms hold as for robot A's table. Robot B's states carry names of their own, so a
// lookup must use the table of the robot it is meant for: "ReadyIdle" is found here, "ReadyIdle_A"
// is not.
std::span<const StatePose> robot_B_poses() { return kPosesB; }

// Returns a pointer into the caller's table, valid as long as that table is, or null when no entry
// has the name. Callers must check it; the controller builder takes null to mean a state without
// poses. The search is linear, which is enough because it runs while a controller is being built
// and the tables are short.
const StatePose* find_pose(std::span<const StatePose> poses, const char* state) {
  // Compares the text, not the pointers, since the same name written in two source files need not
  // share an address. Case counts: "R_punch_B" is found, "R_Punch_B" is not. Neither string may be
  // null. With two entries of one name the first wins.
  for (const StatePose& p : poses)
    if (std::strcmp(p.state, state) == 0) return &p;
  return nullptr;
}

// Expands sparse keys into one full track for each part the pose names. Every track of a pose has
// the same key times, and every key has both a position and a rotation, from the pose where it
// lists the part and from the rig's rest pose where it does not. R_punch, for example, has keys at
// 0.2, 0.45 and 0.7 and names five parts; it becomes tracks of five keys each, at 0, 0.2, 0.45,
// 0.7 and 1. The blow's moment and tag are not used here.
std::vector<eng::PoseTrack> pose_tracks(const StatePose& pose) {
  // Works on a copy, because the keys are sorted and padded below while the table itself is const
  // and may be read again for another controller.
  std::vector<PoseKeyDef> keys = pose.keys;
  // The padding below looks only at the first and last key, so it needs them in time order. Two
  // keys at the same time would end up in no particular order, as std::sort is not stable; give
  // each key of a pose its own time.
  std::sort(keys.begin(), keys.end(), [](const PoseKeyDef& a, const PoseKeyDef& b) { return a.t < b.t; });
  // A clip starts from rest unless the pose has a key at 0 itself. This must come before the check
  // of the last key: for an empty list it supplies the one key that back() needs. An empty pose
  // then has keys at 0 and 1 but no parts, and so yields no tracks.
  if (keys.empty() || keys.front().t > 0.0f) keys.insert(keys.begin(), PoseKeyDef{0.0f, {}});
  // A clip also ends at rest unless its last key is at 1. That choice decides how a fall ends:
  // kSweptDown stops at 0.85, so a rest key is added and the robot is on its feet again, while
  // kDeath has its own key at 1.0, the same as the one at 0.6, and the robot stays down.
  if (keys.back().t < 1.0f) keys.push_back(PoseKeyDef{1.0f, {}});

  // Gathers every part named in at least one key. A set, because most parts turn up in several
  // keys and two tracks for one part would compete; it also puts the tracks in name order,
  // whatever the order in the pose.
  std::set<std::string> parts;
  for (const PoseKeyDef& k : keys)
    for (const JointPose& j : k.joints) parts.insert(j.part);

  std::vector<eng::PoseTrack> tracks;
  for (const std::string& name : parts) {
    const RigPart* rig = rig_part(name);
    // A name the rig does not know is skipped without a message, so a misspelt part in a table
    // shows up only as a limb that does not move.
    if (!rig) continue;
    eng::PoseTrack track{name, {}};
    // Goes through all the keys, not only those naming this part, so that the part returns to rest
    // where it is left out. LowerArm_R in R_punch is listed at 0.2 and 0.45 but not at 0.7, so its
    // key at 0.7 is the rest pose.
    for (const PoseKeyDef& k : keys) {
      // Begins as the rest pose. The rig gives angles in degrees and glm::quat takes Euler angles
      // in radians, hence the conversion.
      eng::PoseKey key{k.t, rig->joint, glm::quat(glm::radians(rig->rest_euler))};
      // No break after a match: if a key lists the same part twice, the later entry wins.
      for (const JointPose& j : k.joints)
        if (name == j.part) {
          // The shift is added to the joint's rest position, so the tables hold offsets and
          // survive a change to the rig's proportions, though the reach of a blow changes with
          // them.
          key.position = rig->joint + j.shift;
          // The rotation, unlike the position, replaces the rest rotation and is not added to it,
          // so a table entry is the final angle. A quaternion keeps an orientation, not a count of
          // turns: 360 degrees would be the same pose as 0. That is why the flip in flipkick goes
          // through keys at 120 and 240 before it returns to 0.
          key.rotation = glm::quat(glm::radians(j.euler));
        }
      track.keys.push_back(key);
    }
    tracks.push_back(std::move(track));
  }
  return tracks;
}

}  // namespace game::assets
