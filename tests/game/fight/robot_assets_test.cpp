// The robots' rigs and controllers: every state and parameter the fight relies on,
// where each blow reaches, and the transitions that walk, attack and recover.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/scene.h"
#include "engine/scene/visual.h"
#include "game/assets/robot_controllers.h"
#include "game/assets/robot_poses.h"
#include "game/assets/robot_rig.h"
#include "tests/support/fixture.h"
#include "tests/support/case_name.h"

namespace {

using game::assets::robot_A_controller;
using game::assets::robot_B_controller;

bool has_state(const eng::ControllerAsset& a, const std::string& name) {
  for (const auto& s : a.states)
    if (s.name == name) return true;
  return false;
}

// The result points into the asset's own list, so the caller must keep the asset alive while using
// it. A name that is not there gives null.
const eng::ParamDef* param(const eng::ControllerAsset& a, const std::string& name) {
  for (const auto& p : a.params)
    if (p.name == name) return &p;
  return nullptr;
}

// Each name is checked with EXPECT, so one run reports all the missing states at once. Names must
// match exactly, including case: robot A has R_punch, robot B R_punch_B.
TEST(RobotControllers, HoldEveryStateTheRoundControllerRecognises) {
  const auto a = robot_A_controller();
  const auto b = robot_B_controller();
  for (const char* s : {"ReadyIdle_A", "SuperKick", "flipkick", "R_punch", "LegSweep_A", "JabCross", "comboPunch_A",
                        "Kick1", "Kick2"})
    EXPECT_TRUE(has_state(*a, s)) << s;
  for (const char* s : {"ReadyIdle", "dizzy_Idle", "LegSweep_B", "R_punch_B", "Kick_B", "WalkFwd_B", "WalkBwd_B",
                        "superInvertedKick_B"})
    EXPECT_TRUE(has_state(*b, s)) << s;
  EXPECT_EQ(a->default_state, "ReadyIdle_A");
  EXPECT_EQ(b->default_state, "ReadyIdle");
}

// The flag picks the controller, since the two robots share some parameter names but not all:
// health is health_A on robot A and plain health on robot B.
struct ParamCase {
  bool robot_A;
  const char* name;
  eng::ParamKind kind;
};
class RobotParams : public ::testing::TestWithParam<ParamCase> {};

// The kind matters as much as the name, because a Bool is raised and lowered by its user while a
// Trigger is only fired. The missing case stops the test before the pointer is read.
TEST_P(RobotParams, ExistWithTheirKind) {
  const ParamCase& c = GetParam();
  const auto asset = c.robot_A ? robot_A_controller() : robot_B_controller();
  const eng::ParamDef* p = param(*asset, c.name);
  ASSERT_NE(p, nullptr) << c.name;
  EXPECT_EQ(p->kind, c.kind) << c.name;
}

using K = eng::ParamKind;
// The A_ or B_ in front keeps the test names unique, as gtest requires: isDead_A and bell are
// listed for both robots.
INSTANTIATE_TEST_SUITE_P(
    Table, RobotParams,
    ::testing::Values(ParamCase{true, "punchR", K::Bool}, ParamCase{true, "ComboPunch", K::Bool},
                      ParamCase{true, "Kick1", K::Bool}, ParamCase{true, "Kick2", K::Bool},
                      ParamCase{true, "JabCross", K::Bool}, ParamCase{true, "FlipKick_A", K::Bool},
                      ParamCase{true, "LegSweep_A", K::Bool}, ParamCase{true, "SurpriseUpperCut_A", K::Bool},
                      ParamCase{true, "kick", K::Trigger}, ParamCase{true, "walk_fwd", K::Bool},
                      ParamCase{true, "walk_bwd", K::Bool}, ParamCase{true, "R_PunchReceive_A", K::Bool},
                      ParamCase{true, "KickReceive_A", K::Bool}, ParamCase{true, "superKickInvertedReceive_A", K::Bool},
                      ParamCase{true, "LegSweepReceive_A", K::Trigger}, ParamCase{true, "isDead_A", K::Bool},
                      ParamCase{true, "isDead_B", K::Bool}, ParamCase{true, "health_A", K::Float},
                      ParamCase{true, "bell", K::Bool}, ParamCase{true, "Landed", K::Bool},
                      ParamCase{false, "LegSweep_B", K::Bool}, ParamCase{false, "Kick_B", K::Bool},
                      ParamCase{false, "R_Punch_B", K::Bool}, ParamCase{false, "superInvertedKick_B", K::Bool},
                      ParamCase{false, "bodyHit", K::Trigger}, ParamCase{false, "JabCrossReceive_B", K::Trigger},
                      ParamCase{false, "uppercut", K::Trigger}, ParamCase{false, "LegSweepReceive_B", K::Trigger},
                      ParamCase{false, "KickReceive2", K::Trigger}, ParamCase{false, "R_PunchReceive", K::Bool},
                      ParamCase{false, "R_SmashReceive", K::Bool}, ParamCase{false, "ComboPunchReceive_B", K::Bool},
                      ParamCase{false, "isDead_A", K::Bool}, ParamCase{false, "health", K::Float},
                      ParamCase{false, "bell", K::Bool}, ParamCase{false, "distance", K::Float},
                      ParamCase{false, "settled", K::Float}),
    [](const auto& info) { return std::string(info.param.robot_A ? "A_" : "B_") + info.param.name; });

// Puts the rig in the pose of `state` at its blow and says how far ahead of the
// robot's own origin the blow's limb volume is.
float reach(bool robot_A, const game::assets::StatePose& pose) {
  eng::GameObject* root = nullptr;
  // The robot is built with a null controller, so no animation competes with the pose set by hand
  // below. The root is handed out through the capture and stays valid only while this local engine
  // lives.
  auto engine = test::engine_with_scene([&](eng::Scene& s) {
    root = game::assets::build_robot(
               s, {"Robot", "", "Model", &game::assets::player_look(),
                   robot_A ? game::assets::robot_A_volumes() : game::assets::robot_B_volumes(), nullptr})
               .root;
  });
  // Only keys whose time equals the peak exactly are applied, with no blending between neighbours.
  // A blow's pose therefore needs its keys at precisely that time; a part without one keeps the
  // place it was built with.
  for (const eng::PoseTrack& track : game::assets::pose_tracks(pose))
    for (const eng::PoseKey& key : track.keys)
      if (key.t == pose.peak) {
        eng::GameObject* part = root->descendant(track.part);
        part->local_position = key.position;
        part->local_rotation = key.rotation;
      }
  // This is the volume's world z with nothing subtracted for the root, so it is a reach only while
  // the robot stands at z 0 and faces along +z.
  return root->descendant(pose.volume)->position().z;
}

// Both bounds are inclusive. The upper one matters too: a blow that reaches too far would carry
// its volume past the opponent instead of into it.
struct ReachCase {
  bool robot_A;
  const char* state;
  float at_least, at_most;
};
class BlowReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(BlowReach, LandsWhereTheFightPutsTheOpponent) {
  const ReachCase& c = GetParam();
  const auto poses = c.robot_A ? game::assets::robot_A_poses() : game::assets::robot_B_poses();
  const game::assets::StatePose* pose = game::assets::find_pose(poses, c.state);
  // Both checks must stop the test, because reach reads the pose and looks up its volume by name
  // without testing either.
  ASSERT_NE(pose, nullptr);
  ASSERT_NE(pose->volume, nullptr);
  const float r = reach(c.robot_A, *pose);
  // Printed on passing runs as well, so that after a pose change the margin to each bound can be
  // read without making the test fail.
  std::printf("  %-20s %-5s reach %.2f\n", c.state, pose->volume, r);
  EXPECT_GE(r, c.at_least) << c.state;
  EXPECT_LE(r, c.at_most) << c.state;
}

// Where each blow's volume is at its peak, ahead of the robot's own origin. The
// volumes meet the opponent's receiver about 0.57 further out, so robot A's ordinary
// blows (the uppercut too, which costs nothing) land at 2.6 to 3.6 and the jab cross
// at 3 to 3.5; the special moves start
// from their own marks, 6.5 (flip kick), 3.5 (leg sweep) and 10.2 (last kick) away.
// Robot B punches at 2.9 to 3.3 and attacks with its legs at 3.3 to 4.1. The real
// contacts at those distances are tested in tests/game/hits/reach_test.cpp.
INSTANTIATE_TEST_SUITE_P(
    Table, BlowReach,
    ::testing::Values(ReachCase{true, "R_punch", 2.95f, 3.15f}, ReachCase{true, "comboPunch_A", 2.95f, 3.15f},
                      ReachCase{true, "Kick1", 2.95f, 3.2f}, ReachCase{true, "Kick2", 2.95f, 3.2f},
                      ReachCase{true, "JabCross", 3.05f, 3.3f}, ReachCase{true, "SurpriseUpperCut_A", 2.95f, 3.15f},
                      ReachCase{true, "flipkick", 6.1f, 6.5f}, ReachCase{true, "LegSweep_A", 3.2f, 3.6f},
                      ReachCase{true, "SuperKick", 9.8f, 10.3f}, ReachCase{false, "LegSweep_B", 3.55f, 3.85f},
                      ReachCase{false, "Kick_B", 3.55f, 3.85f}, ReachCase{false, "R_punch_B", 2.9f, 3.2f},
                      ReachCase{false, "superInvertedKick_B", 2.9f, 3.2f}),
    [](const auto& info) { return std::string(info.param.state); });

// A robot of its own in a scene of its own, advanced by hand.
class Robot {
 public:
  // Only the animator is ever advanced here, never the engine, so no fight script runs and each
  // parameter keeps the value the test gave it.
  explicit Robot(bool robot_A) {
    engine_ = test::engine_with_scene([&](eng::Scene& s) {
      anim_ = game::assets::build_robot(
                  s, {"Robot", "", "Model", &game::assets::player_look(),
                      robot_A ? game::assets::robot_A_volumes() : game::assets::robot_B_volumes(),
                      robot_A ? robot_A_controller() : robot_B_controller()})
                  .animator;
    });
    // A step of no length evaluates the controller once before the test sets any parameter,
    // without using up clip time.
    anim_->advance(0.0f);
  }
  eng::Animator& anim() { return *anim_; }
  // The name comes with its layer in front, as in "Base Layer.ReadyIdle", so expectations have to
  // include that prefix.
  std::string state() const { return anim_->current_state_name(); }
  /// Advances in frames of 1/60 s.
  void run(float seconds) {
    // Adding a half rounds to the nearest whole frame, so a product just under a whole number does
    // not lose one. For example 0.1 s is 6 frames, 0.05 s is 3 and 1.05 s is 63.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) anim_->advance(1.0f / 60.0f);
  }

 private:
  // The engine owns the scene the animator lives in, so the raw pointer below is good for as long
  // as this member is.
  std::unique_ptr<eng::Engine> engine_;
  eng::Animator* anim_ = nullptr;
};

struct WalkCase {
  // These limits hold only when starting from the guard. Once robot B is walking it stops at other
  // distances, which StopsInsideTheBandWhereItAttacks covers.
  float distance;  ///< while robot B stands in its guard
  const char* then;
};
class OpponentWalk : public ::testing::TestWithParam<WalkCase> {};

// There is no second robot in these tests. The distance is just a number given to the controller,
// and it stays until the next call.
void apart(Robot& b, float d) { b.anim().set_float("distance", d); }

// Each case starts a fresh robot in its guard. The limits themselves still stand: 3.6 and 2.9 keep
// the guard, while 3.61 walks in and 2.89 walks back.
TEST_P(OpponentWalk, ClosesInAndBacksOffByDistance) {
  Robot b(false);
  apart(b, GetParam().distance);
  b.run(0.1f);
  EXPECT_EQ(b.state(), std::string("Base Layer.") + GetParam().then);
}

// It stands from 2.9 to 3.6: inside its punch (2.9 to 3.3) and leg attack (3.3 to 4.1)
// windows, with no band where it neither walks nor attacks, and within robot A's reach.
INSTANTIATE_TEST_SUITE_P(Bounds, OpponentWalk,
                         ::testing::Values(WalkCase{5.0f, "WalkFwd_B"}, WalkCase{3.8f, "WalkFwd_B"},
                                           WalkCase{3.61f, "WalkFwd_B"}, WalkCase{3.6f, "ReadyIdle"},
                                           WalkCase{3.5f, "ReadyIdle"}, WalkCase{3.1f, "ReadyIdle"},
                                           WalkCase{2.9f, "ReadyIdle"}, WalkCase{2.89f, "WalkBwd_B"},
                                           WalkCase{2.5f, "WalkBwd_B"}),
                         [](const auto& info) { return test::case_name("distance", info.param.distance); });

// The same distance gives a different answer depending on what robot B is doing. From the guard
// 3.5 and 2.92 mean standing, but a walk already under way goes on through both and ends by 3.4 or
// 2.96. Without that gap, a robot hovering at a limit would flicker between walking and standing.
TEST(OpponentWalk, StopsInsideTheBandWhereItAttacks) {
  Robot b(false);
  apart(b, 5.0f);
  b.run(0.1f);
  apart(b, 3.5f);  // still walking: the stop is a little inside the band
  b.run(0.1f);
  EXPECT_EQ(b.state(), "Base Layer.WalkFwd_B");
  apart(b, 3.4f);
  b.run(0.1f);
  EXPECT_EQ(b.state(), "Base Layer.ReadyIdle");
  // Well below 2.9, to start the backward walk; the next distance would not start it from the
  // guard.
  apart(b, 2.0f);
  b.run(0.1f);
  apart(b, 2.92f);  // backing off, it goes on into the punch window
  b.run(0.1f);
  EXPECT_EQ(b.state(), "Base Layer.WalkBwd_B");
  apart(b, 2.96f);
  b.run(0.1f);
  EXPECT_EQ(b.state(), "Base Layer.ReadyIdle");
}

TEST(OpponentAttack, PlaysOnceWhileItsBoolIsHeldThenReturnsToTheGuard) {
  Robot b(false);
  b.anim().set_bool("R_Punch_B", true);
  b.run(0.1f);
  EXPECT_EQ(b.state(), "Base Layer.R_punch_B");
  // By now 1.6 s have passed since the bool was raised. The state has to hold on the bool and not
  // on the clip's end, or it would fall back to the guard or play again.
  b.run(1.5f);  // past the clip: it waits for the release
  EXPECT_EQ(b.state(), "Base Layer.R_punch_B");
  b.anim().set_bool("R_Punch_B", false);
  b.run(0.1f);
  EXPECT_EQ(b.state(), "Base Layer.ReadyIdle");
}

// The trigger and the state it leads to share a name, so one string serves for both. Times add up
// from the blow: the stagger at 0.05 s, the dizzy idle at 1.1 s and the guard again at 2.8 s, with
// nothing lowered in between.
TEST(OpponentReaction, HeavyBlowsStaggerIntoTheDizzyIdle) {
  for (const char* blow : {"uppercut", "KickReceive2"}) {
    Robot b(false);
    b.anim().set_trigger(blow);
    b.run(0.05f);
    EXPECT_EQ(b.state(), std::string("Base Layer.") + blow);
    b.run(1.05f);
    EXPECT_EQ(b.state(), "Base Layer.dizzy_Idle") << blow;
    b.run(1.7f);
    EXPECT_EQ(b.state(), "Base Layer.ReadyIdle") << blow;
  }
}

TEST(OpponentReaction, LightBlowsGoStraightBackToTheGuard) {
  Robot b(false);
  b.anim().set_bool("R_PunchReceive", true);
  b.run(0.6f);
  // A light blow's parameter is a Bool and has to be lowered by hand, unlike the triggers above.
  // The guard must then be back within 0.2 s.
  b.anim().set_bool("R_PunchReceive", false);
  b.run(0.2f);
  EXPECT_EQ(b.state(), "Base Layer.ReadyIdle");
}

TEST(OpponentReaction, ADownedRobotStaysDown) {
  Robot b(false);
  b.anim().set_float("health", 0.0f);
  b.run(0.1f);
  EXPECT_EQ(b.state(), "Base Layer.Death_B");
  // One reaction of each kind, a trigger and a held bool, is tried against the fallen robot.
  // Health stays at 0 throughout, and 2 s leave time for a late transition to show.
  b.anim().set_trigger("uppercut");
  b.anim().set_bool("R_PunchReceive", true);
  b.run(2.0f);
  EXPECT_EQ(b.state(), "Base Layer.Death_B");
}

TEST(PlayerAttack, APunchReturnsToTheReadyIdle) {
  Robot a(true);
  // The parameter is punchR but the state is R_punch. The bool is lowered after only three frames,
  // while the punch is still playing, and the robot must still find its way back to the idle.
  a.anim().set_bool("punchR", true);
  a.run(0.05f);
  EXPECT_EQ(a.state(), "Base Layer.R_punch");
  a.anim().set_bool("punchR", false);
  a.run(0.5f);
  EXPECT_EQ(a.state(), "Base Layer.ReadyIdle_A");
}

TEST(PlayerEntrance, WalksInUntilLanded) {
  // Without this option the default state is ReadyIdle_A, as the first test in the file checks.
  game::assets::RobotAOptions entrance;
  entrance.entrance = true;
  const auto asset = robot_A_controller(entrance);
  EXPECT_EQ(asset->default_state, "EntryWalk_A");
  Robot a(true);
  // The robot was built with the ordinary controller, so the swap has to come before any time is
  // run. It also has to restart the animator in the new default state, or the walk would not be
  // seen a second later.
  a.anim().set_asset(asset);
  a.run(1.0f);
  EXPECT_EQ(a.state(), "Base Layer.EntryWalk_A");
  a.anim().set_bool("Landed", true);
  a.run(0.1f);
  EXPECT_EQ(a.state(), "Base Layer.ReadyIdle_A");
}

// Kick1 is never lowered, so the death state has to win over an attack that is still being asked
// for. KickReceive_A then tries to pull the robot out again, and a full second shows that it does
// not.
TEST(PlayerAttack, TheFightsEndOverridesEverything) {
  Robot a(true);
  a.anim().set_bool("Kick1", true);
  a.run(0.1f);
  a.anim().set_bool("isDead_A", true);
  a.run(0.1f);
  EXPECT_EQ(a.state(), "Base Layer.Death_A");
  a.anim().set_bool("KickReceive_A", true);
  a.run(1.0f);
  EXPECT_EQ(a.state(), "Base Layer.Death_A");
}

TEST(RobotLooks, OpponentsDifferByRoundRange) {
  using game::assets::Opponent;
  // The scenes checked are the first and last of each opponent's range: 3 to 5, 6 to 9 and 10 to
  // 12. A shifted limit shows up as the wrong opponent at one of them.
  EXPECT_EQ(game::assets::opponent_for_scene(3), Opponent::Optimus);
  EXPECT_EQ(game::assets::opponent_for_scene(5), Opponent::Optimus);
  EXPECT_EQ(game::assets::opponent_for_scene(6), Opponent::SW);
  EXPECT_EQ(game::assets::opponent_for_scene(9), Opponent::SW);
  EXPECT_EQ(game::assets::opponent_for_scene(10), Opponent::Mirage);
  EXPECT_EQ(game::assets::opponent_for_scene(12), Opponent::Mirage);
  const auto& o = game::assets::opponent_look(Opponent::Optimus);
  const auto& s = game::assets::opponent_look(Opponent::SW);
  const auto& m = game::assets::opponent_look(Opponent::Mirage);
  EXPECT_NE(o.armour, s.armour);
  EXPECT_NE(s.armour, m.armour);
  EXPECT_NE(o.armour, game::assets::player_look().armour);
  EXPECT_NE(s.bulk, m.bulk);
}

// One look table: each robot wears the same paint and outline in the menus, the
// selection, the entrance and the ring.
TEST(RobotLooks, EachRobotLooksTheSameInEveryScene) {
  struct Shown {
    int scene;
    const char* robot;  // the object that holds the rig there
  };
  // Each call loads the scene in an engine of its own, which is gone on return, so colours are
  // copied out instead of pointers. The fixed order of the parts lets two lists be compared entry
  // by entry.
  auto parts = [](int scene, const char* robot) {
    auto e = test::game_engine();
    e->load_now(scene);
    const eng::GameObject* r = e->scene()->find_any(robot);
    EXPECT_NE(r, nullptr) << "scene " << scene << " " << robot;
    std::vector<glm::vec4> colours;
    // A missing robot has already failed the check above. The empty list only avoids reading
    // through null.
    if (!r) return colours;
    for (const char* part : {"Body", "Head", "LowerArm_R", "Hand_L", "Shin_R", "Visor"}) {
      const eng::GameObject* p = r->descendant(part);
      EXPECT_NE(p, nullptr) << "scene " << scene << " " << robot << " " << part;
      const eng::Visual* v = p ? p->get<eng::Visual>() : nullptr;
      // A part without a visual gets -1, which no real paint uses, so it cannot match a painted
      // part elsewhere and the lists keep their length.
      colours.push_back(v ? v->color : glm::vec4(-1.0f));
    }
    return colours;
  };
  // The first entry of each group is the robot in the ring, and the others are compared with it.
  // Scenes 3, 6 and 10 stand for the three opponents, whose selection models in scene 1 are
  // numbered from 0.
  const std::vector<std::vector<Shown>> same = {
      {{3, "Robo_A"}, {0, "RobotA"}, {1, "MyRobot"}, {2, "RobotA"}},
      {{3, "Robo_B"}, {1, "OppRobo[0]"}},
      {{6, "Robo_B"}, {1, "OppRobo[1]"}},
      {{10, "Robo_B"}, {1, "OppRobo[2]"}},
  };
  for (const auto& group : same) {
    const auto ring = parts(group[0].scene, group[0].robot);
    for (std::size_t i = 1; i < group.size(); ++i)
      EXPECT_EQ(parts(group[i].scene, group[i].robot), ring) << group[i].robot << " in scene " << group[i].scene;
  }
}

// Every robot's fists stand out from the mat they fight over: a contrast of at least
// 3:1 between the gloves' paint and the mat's, by relative luminance.
TEST(RobotLooks, GlovesStandOutFromTheMat) {
  // Channels are made linear before they are weighted, since stored colour values are not
  // proportional to light. The weights add up to 1, so black gives 0 and white 1; alpha is
  // ignored.
  const auto luminance = [](glm::vec4 c) {
    const auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
  };
  for (int scene : {3, 6, 10}) {
    auto e = test::game_engine();
    e->load_now(scene);
    const glm::vec4 mat = e->scene()->find_any("RingMat")->get<eng::Visual>()->color;
    for (const char* robot : {"Robo_A", "Robo_B"}) {
      const glm::vec4 glove = e->scene()->find(robot)->descendant("Hand_R")->get<eng::Visual>()->color;
      // The small addition keeps the ratio finite on a black surface, and taking larger over
      // smaller lets either one be the brighter. With a mat at 0.05, a glove needs 0.25: 0.30 over
      // 0.10 is 3.
      const float a = luminance(glove) + 0.05f, b = luminance(mat) + 0.05f;
      EXPECT_GE(std::max(a, b) / std::min(a, b), 3.0f) << robot << " in scene " << scene;
    }
  }
}

}  // namespace
