/*
 * Builds small animator controllers in code, runs them on a three-level rig inside a real engine,
 * and checks states, parameters, components and poses frame by frame. A test fills a
 * ControllerAsset with state() and link(), hands it to make_rig(), sets parameters, and then runs
 * frames, since transitions and poses take effect in a frame and not when a parameter is set.
 * Results are read back from the animator, from the arm's local transform and from the engine's
 * log. Frame counts matter: the frame that enters a state through a transition leaves its time at
 * zero, so the clip starts to move on the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/anim/animator.h"
#include "tests/support/fixture.h"

namespace {

using eng::Animator;
using eng::Condition;
using eng::ControllerAsset;
using Kind = eng::Condition::Kind;

// Away from the origin, so a part left at rest can be told from one posed at zero.
const glm::vec3 kArmRest{1.0f, 0.0f, 0.0f};

// Robo_B carries the animator; its arm sits one level down, under the body.
struct Rig {
  // Owns the scene that anim and arm point into, so both are valid only while this engine and its
  // scene live. Returning a Rig by value is fine, because the engine itself stays put on the heap.
  std::unique_ptr<eng::Engine> engine;
  Animator* anim = nullptr;
  eng::GameObject* arm = nullptr;

  void frames(int n, double dt = test::kFrame) { test::run_frames(*engine, n, dt); }
  std::string state() const { return anim->current_state_name(); }
  // Counts whole lines that match exactly, not lines that contain the text.
  long log_count(const std::string& line) const {
    const auto& h = engine->log().history();
    return std::count(h.begin(), h.end(), line);
  }
};

Rig make_rig(ControllerAsset asset) {
  Rig r;
  // Shared because the animator keeps using the asset after this function has returned.
  auto shared = std::make_shared<const ControllerAsset>(std::move(asset));
  r.engine = test::engine_with_scene([&](eng::Scene& s) {
    auto& robo = s.create("Robo_B");
    auto& body = s.create("Body", &robo);
    s.create("Arm", &body).local_position = kArmRest;
    r.anim = &robo.add<Animator>();
    r.anim->set_asset(shared);
  });
  r.arm = r.engine->scene()->find_any("Arm");
  return r;
}

eng::StateDef state(std::string name, float length = 1.0f, bool loop = false, std::vector<eng::PoseTrack> pose = {}) {
  eng::StateDef s;
  s.name = std::move(name);
  s.length = length;
  s.loop = loop;
  s.pose = std::move(pose);
  return s;
}

// An empty from makes the transition start from any state. exit_time is a fraction of the clip,
// not seconds, and without it the conditions alone decide. blend is in seconds; at 0 the pose
// changes at once.
eng::Transition link(std::string from, std::string to, std::vector<Condition> when,
                     std::optional<float> exit_time = std::nullopt, float blend = 0.0f) {
  return {std::move(from), std::move(to), std::move(when), exit_time, blend};
}

// Idle, Punch and Kick with one parameter of each kind, plus a guard that starts raised.
ControllerAsset fight_asset() {
  ControllerAsset a;
  a.default_state = "Idle";
  a.states = {state("Idle", 1.0f, true), state("Punch", 0.5f), state("Kick", 0.5f)};
  // Initial values are floats for each kind, so a bool starts raised with 1.0.
  a.params = {{"punchR", eng::ParamKind::Bool, 0.0f},
              {"guard", eng::ParamKind::Bool, 1.0f},
              {"kick", eng::ParamKind::Trigger, 0.0f},
              {"speed", eng::ParamKind::Float, 0.25f}};
  return a;
}

// The animator reports and hashes state names with the layer in front, while the asset and its
// transitions use the bare name.
std::string path(const char* name) { return std::string("Base Layer.") + name; }

// Kept outside the component, which the animator owns, so a test can read the counts. Counter
// holds a reference to it, so declare a Counts before the Rig: it is then destroyed after it.
struct Counts {
  int made = 0, enters = 0, updates = 0;
  std::string owner;
};
class Counter : public eng::StateComponent {
 public:
  // Counted at construction, so made tells how many instances exist apart from how often they were
  // entered.
  explicit Counter(Counts& c) : c_(c) { ++c_.made; }
  void on_state_enter(Animator& a) override {
    ++c_.enters;
    c_.owner = a.object().name();
  }
  void on_state_update(Animator&) override { ++c_.updates; }

 private:
  Counts& c_;
};
auto counter(Counts& c) {
  // The asset stores this factory rather than a component, and an instance is made by calling it.
  return [&c] { return std::make_unique<Counter>(c); };
}

void expect_near(const glm::vec3& got, const glm::vec3& want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

// --- Hashes and parameters --------------------------------------------------------

TEST(Animator, HashIsFnv1aAndMatchesTheCurrentState) {
  EXPECT_EQ(Animator::hash(""), static_cast<int>(2166136261u));
  // One FNV-1a round: 0x811c9dc5 xor 0x61 is 0x811c9da4, and times 16777619, kept to 32 bits,
  // gives 0xe40c292c. That is above the largest int, so as an int the hash is negative,
  // -468965076.
  EXPECT_EQ(Animator::hash("a"), static_cast<int>(0xe40c292cu));
  EXPECT_NE(Animator::hash(path("Idle")), Animator::hash(path("Punch")));

  ControllerAsset a = fight_asset();
  a.transitions = {link("Idle", "Punch", {{Kind::IsTrue, "punchR"}})};
  Rig r = make_rig(std::move(a));
  EXPECT_EQ(r.anim->current_state_hash(), Animator::hash(path("Idle")));  // before any frame
  EXPECT_EQ(r.state(), path("Idle"));
  r.anim->set_bool("punchR", true);
  r.frames(1);
  EXPECT_EQ(r.anim->current_state_hash(), Animator::hash(path("Punch")));
  EXPECT_EQ(r.state(), path("Punch"));
}

TEST(Animator, ParametersStartAtTheirInitialValues) {
  Rig r = make_rig(fight_asset());
  EXPECT_FALSE(r.anim->get_bool("punchR"));
  EXPECT_TRUE(r.anim->get_bool("guard"));
  // A trigger is read through get_bool too: true means set and not yet used.
  EXPECT_FALSE(r.anim->get_bool("kick"));
  EXPECT_FLOAT_EQ(r.anim->get_float("speed"), 0.25f);
  EXPECT_EQ(r.anim->param_kind("kick"), eng::ParamKind::Trigger);
  EXPECT_EQ(r.anim->param_kind("speed"), eng::ParamKind::Float);
  // Asking for the kind of an unknown name gives nullopt and logs nothing, unlike get_bool in the
  // next test.
  EXPECT_EQ(r.anim->param_kind("nope"), std::nullopt);
  EXPECT_TRUE(r.anim->has_param("guard"));
  EXPECT_TRUE(r.engine->log().history().empty());  // queries never log
}

// A missing name and a name of the wrong kind get different lines. The getters log as well, and
// fall back to false or 0.
TEST(Animator, AParameterTheControllerLacksLogsOneLineAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(Animator&)> call;
    std::string line;
  };
  const std::string missing = "Animator on Robo_B has no parameter Nope";
  const Case cases[] = {
      {"set_bool", [](Animator& a) { a.set_bool("Nope", true); }, missing},
      {"set_trigger", [](Animator& a) { a.set_trigger("Nope"); }, missing},
      {"reset_trigger", [](Animator& a) { a.reset_trigger("Nope"); }, missing},
      {"set_float", [](Animator& a) { a.set_float("Nope", 3.0f); }, missing},
      {"get_bool", [](Animator& a) { EXPECT_FALSE(a.get_bool("Nope")); }, missing},
      {"get_float", [](Animator& a) { EXPECT_EQ(a.get_float("Nope"), 0.0f); }, missing},
      {"float as bool", [](Animator& a) { a.set_bool("speed", true); },
       "Animator on Robo_B has no bool parameter speed"},
      {"bool as float", [](Animator& a) { a.set_float("guard", 0.0f); },
       "Animator on Robo_B has no float parameter guard"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh rig for each case, so the log starts empty and one line means one line from this
    // call.
    Rig r = make_rig(fight_asset());
    c.call(*r.anim);
    EXPECT_EQ(r.engine->log().history().size(), 1u);
    EXPECT_EQ(r.log_count(c.line), 1);
    EXPECT_TRUE(r.anim->get_bool("guard"));
    EXPECT_FLOAT_EQ(r.anim->get_float("speed"), 0.25f);
    EXPECT_FALSE(r.anim->has_param("Nope"));
  }
}

// --- Transitions ------------------------------------------------------------------

TEST(Animator, EachConditionKindFiresItsTransition) {
  struct Case {
    const char* what;
    Condition when;
    std::function<void(Animator&)> set;
    bool fires;
  };
  const Case cases[] = {
      {"bool raised", {Kind::IsTrue, "punchR"}, [](Animator& a) { a.set_bool("punchR", true); }, true},
      {"bool left low", {Kind::IsTrue, "punchR"}, [](Animator&) {}, false},
      {"bool lowered", {Kind::IsFalse, "guard"}, [](Animator& a) { a.set_bool("guard", false); }, true},
      {"bool left raised", {Kind::IsFalse, "guard"}, [](Animator&) {}, false},
      {"trigger set", {Kind::Trigger, "kick"}, [](Animator& a) { a.set_trigger("kick"); }, true},
      {"trigger unset", {Kind::Trigger, "kick"}, [](Animator&) {}, false},
      {"float above", {Kind::Greater, "speed", 0.5f}, [](Animator& a) { a.set_float("speed", 0.6f); }, true},
      {"float at threshold", {Kind::Greater, "speed", 0.5f}, [](Animator& a) { a.set_float("speed", 0.5f); }, false},
      {"float below", {Kind::Less, "speed", -0.5f}, [](Animator& a) { a.set_float("speed", -1.0f); }, true},
      {"float not below", {Kind::Less, "speed", -0.5f}, [](Animator&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ControllerAsset a = fight_asset();
    a.transitions = {link("Idle", "Punch", {c.when})};
    Rig r = make_rig(std::move(a));
    c.set(*r.anim);
    r.frames(1);
    EXPECT_EQ(r.state(), path(c.fires ? "Punch" : "Idle"));
  }
}

TEST(Animator, AllConditionsMustHold) {
  ControllerAsset a = fight_asset();
  a.transitions = {link("Idle", "Punch", {{Kind::IsTrue, "punchR"}, {Kind::Greater, "speed", 1.0f}})};
  Rig r = make_rig(std::move(a));
  r.anim->set_bool("punchR", true);
  // One condition of two holds, so the animator waits however many frames pass, then goes in the
  // first frame where both do.
  r.frames(2);
  EXPECT_EQ(r.state(), path("Idle"));
  r.anim->set_float("speed", 2.0f);
  r.frames(1);
  EXPECT_EQ(r.state(), path("Punch"));
}

TEST(Animator, ExitTimeHoldsATransitionUntilTheClipGetsThere) {
  ControllerAsset a = fight_asset();  // Punch and Kick last 0.5 s: 30 frames
  a.transitions = {link("Idle", "Punch", {{Kind::IsTrue, "punchR"}}),
                   link("Punch", "Kick", {{Kind::Trigger, "kick"}}, 0.5f),  // halfway, if asked
                   link("Kick", "Idle", {}, 1.0f)};                        // back when the clip ends
  Rig r = make_rig(std::move(a));
  r.anim->set_bool("punchR", true);
  r.frames(1);
  // Lowered again so that Idle, when reached at the end, does not go straight back to Punch.
  r.anim->set_bool("punchR", false);
  r.anim->set_trigger("kick");
  // 13 of 30 frames is about 0.43 of the clip, short of the 0.5 exit time. The trigger is not used
  // up by a transition that cannot leave yet.
  r.frames(13);
  EXPECT_EQ(r.state(), path("Punch"));
  EXPECT_TRUE(r.anim->get_bool("kick"));
  // 16 of 30 frames is about 0.53, past the exit time, so the waiting trigger now fires. The
  // checks keep a frame or two clear of the exact boundary.
  r.frames(3);
  EXPECT_EQ(r.state(), path("Kick"));
  // Kick is still short of its 30 frames here, at more than 0.9 of the clip. The four frames after
  // this carry it past the end.
  r.frames(28);
  EXPECT_EQ(r.state(), path("Kick"));
  EXPECT_GT(r.anim->normalized_time(), 0.9f);
  r.frames(4);
  EXPECT_EQ(r.state(), path("Idle"));
}

TEST(Animator, ATriggerWaitsForItsTransitionAndIsConsumedThere) {
  ControllerAsset a = fight_asset();
  a.transitions = {link("Idle", "Kick", {{Kind::Trigger, "kick"}}), link("Kick", "Idle", {}, 1.0f)};
  Rig r = make_rig(std::move(a));

  r.anim->set_trigger("kick");
  EXPECT_TRUE(r.anim->get_bool("kick"));
  r.frames(1);
  EXPECT_EQ(r.state(), path("Kick"));
  EXPECT_FALSE(r.anim->get_bool("kick"));  // used up by the transition

  // Set during the kick, no transition of Kick reads it: it waits for Idle.
  r.anim->set_trigger("kick");
  r.frames(20);
  EXPECT_TRUE(r.anim->get_bool("kick"));
  // The kick ends around its 30th frame, Idle follows, and the waiting trigger starts a second
  // kick a frame later, all within these 35 frames.
  r.frames(15);
  EXPECT_EQ(r.state(), path("Kick"));
  EXPECT_FALSE(r.anim->get_bool("kick"));
  // A first kick still playing would be at 35 frames, about 0.58 s.
  EXPECT_LT(r.anim->state_time(), 0.5f);  // entered again, not left over

  r.frames(40);
  ASSERT_EQ(r.state(), path("Idle"));
  r.anim->set_trigger("kick");
  // No frame runs between the two calls, so the animator never acts on the trigger.
  r.anim->reset_trigger("kick");
  r.frames(3);
  EXPECT_EQ(r.state(), path("Idle"));
}

TEST(Animator, AnyStateTransitionsComeFirstAndNeverRestartTheCurrentState) {
  Counts hurt;
  ControllerAsset a = fight_asset();
  a.states.push_back(state("Hurt", 0.5f));
  a.states.back().components.push_back(counter(hurt));
  a.params.push_back({"hurt", eng::ParamKind::Bool, 0.0f});
  // Punch is listed first and its condition also holds, so Hurt winning below shows that any-state
  // transitions go ahead of the list order.
  a.transitions = {link("Idle", "Punch", {{Kind::IsTrue, "punchR"}}),
                   link("", "Hurt", {{Kind::IsTrue, "hurt"}}),
                   link("Hurt", "Idle", {{Kind::IsFalse, "hurt"}})};
  Rig r = make_rig(std::move(a));
  r.anim->set_bool("punchR", true);
  r.anim->set_bool("hurt", true);
  r.frames(1);
  EXPECT_EQ(r.state(), path("Hurt"));  // the any-state one wins
  // The condition stays true all this time. Without the rule against entering the current state
  // again, Hurt would restart in each frame, and its time would never reach ten frames.
  r.frames(10);
  EXPECT_EQ(r.state(), path("Hurt"));
  EXPECT_EQ(hurt.enters, 1);
  EXPECT_NEAR(r.anim->state_time(), 10 * test::kFrame, 1e-4);
  r.anim->set_bool("hurt", false);
  // At most one transition is taken in a frame: punchR is still raised, yet the animator stops at
  // Idle.
  r.frames(1);
  EXPECT_EQ(r.state(), path("Idle"));
}

// --- State components -------------------------------------------------------------

TEST(Animator, StateComponentsAreEnteredAndUpdatedWhileTheirStatePlays) {
  Counts idle, punch;
  ControllerAsset a = fight_asset();
  a.states[0].components.push_back(counter(idle));
  a.states[1].components.push_back(counter(punch));
  a.transitions = {link("Idle", "Punch", {{Kind::IsTrue, "punchR"}}),
                   link("Punch", "Idle", {{Kind::IsFalse, "punchR"}})};
  Rig r = make_rig(std::move(a));
  // Components are made when the animator gets its asset, before any frame.
  EXPECT_EQ(idle.made, 1);
  EXPECT_EQ(idle.enters, 0);  // the default state is entered by the first advance

  r.frames(3);
  EXPECT_EQ(idle.enters, 1);
  // The entering frame updates the component as well, so three frames give three updates.
  EXPECT_EQ(idle.updates, 3);
  EXPECT_EQ(idle.owner, "Robo_B");

  r.anim->set_bool("punchR", true);
  r.frames(2);
  EXPECT_EQ(punch.enters, 1);
  EXPECT_EQ(punch.updates, 2);
  // Idle gets no update in the frame that leaves it.
  EXPECT_EQ(idle.updates, 3);

  r.anim->set_bool("punchR", false);
  r.frames(1);
  EXPECT_EQ(idle.enters, 2);
  EXPECT_EQ(idle.made, 1);  // one instance per animator, kept across entries
  EXPECT_EQ(punch.made, 1);
}

// --- Poses ------------------------------------------------------------------------

eng::PoseTrack arm_track() {
  const glm::quat quarter = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0));
  // Keys sit at normalised times 0 and 1. With z going from 0 to 4, each quarter of the clip moves
  // the arm by one unit, and the turn about y keeps the same pace.
  return {"Arm", {{0.0f, {0, 0, 0}, glm::quat(1, 0, 0, 0)}, {1.0f, {0, 0, 4}, quarter}}};
}

TEST(Animator, APoseMovesItsPartOverNormalisedTime) {
  struct Case {
    bool loop;
    int quarters;  // state time in frames of 0.25 s
    float z;
  };
  // At five quarters the clip has run for 1.25 of its length. Without a loop the pose holds its
  // last key, z 4; with one it wraps to 0.25, z 1.
  const Case cases[] = {{false, 2, 2.0f}, {false, 5, 4.0f}, {true, 2, 2.0f}, {true, 5, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.loop << ", quarters " << c.quarters);
    ControllerAsset a;
    a.default_state = "Swing";
    a.states = {state("Swing", 1.0f, c.loop, {arm_track()})};
    Rig r = make_rig(std::move(a));
    expect_near(r.arm->local_position, kArmRest);  // untouched until the first advance
    r.frames(c.quarters, 0.25);
    expect_near(r.arm->local_position, {0, 0, c.z});
    const float angle = glm::angle(r.arm->local_rotation);
    EXPECT_NEAR(angle, glm::half_pi<float>() * c.z / 4.0f, 1e-4f);
    // normalized_time() wraps to 0.25 with a loop, but without one goes on to 1.25 though the pose
    // stands still, so it can exceed 1.
    EXPECT_NEAR(r.anim->normalized_time(), c.loop ? 0.25f * static_cast<float>(c.quarters % 4)
                                                  : 0.25f * static_cast<float>(c.quarters),
                1e-5f);
  }
}

TEST(Animator, ATransitionBlendsFromThePoseItLeftAndPartsWithoutTracksRest) {
  ControllerAsset a = fight_asset();
  a.states[1].length = 10.0f;
  // A single key holds the arm at one place, so any movement seen below comes from the blend.
  a.states[1].pose = {{"Arm", {{0.0f, {0, 2, 0}, glm::quat(1, 0, 0, 0)}}}};
  a.transitions = {link("Idle", "Punch", {{Kind::IsTrue, "punchR"}}, std::nullopt, 0.2f),
                   link("Punch", "Idle", {{Kind::IsFalse, "punchR"}}, std::nullopt, 0.2f)};
  Rig r = make_rig(std::move(a));
  r.frames(1, 0.05);
  expect_near(r.arm->local_position, kArmRest);  // Idle has no track: rest

  r.anim->set_bool("punchR", true);
  r.frames(1, 0.05);
  expect_near(r.arm->local_position, kArmRest);  // the blend starts where the arm was
  // One step of 0.05 s is a quarter of the 0.2 s blend, which puts the arm at (0.75, 0.5, 0).
  r.frames(1, 0.05);
  expect_near(r.arm->local_position, glm::mix(kArmRest, glm::vec3(0, 2, 0), 0.25f));
  r.frames(1, 0.05);

  // Turned back halfway: the return starts from the half-blended pose.
  const glm::vec3 halfway = glm::mix(kArmRest, glm::vec3(0, 2, 0), 0.5f);
  expect_near(r.arm->local_position, halfway);
  r.anim->set_bool("punchR", false);
  // The first of these frames enters Idle at weight 0, and the next two bring the blend to 0.5.
  // Starting from Punch's full pose instead of (0.5, 1, 0) would make the arm jump.
  r.frames(3, 0.05);
  expect_near(r.arm->local_position, glm::mix(halfway, kArmRest, 0.5f));
  r.frames(3, 0.05);
  expect_near(r.arm->local_position, kArmRest);
}

TEST(Animator, APartTheRigLacksLogsOnceAndTheRestStillMoves) {
  ControllerAsset a;
  a.default_state = "Swing";
  // The missing part stands first, so the arm moving shows that its track is skipped and the ones
  // after it still run.
  a.states = {state("Swing", 1.0f, false, {{"Ghost", {{0.0f, {9, 9, 9}, glm::quat(1, 0, 0, 0)}}}, arm_track()})};
  Rig r = make_rig(std::move(a));
  r.frames(2, 0.25);
  // Two frames have played the track, but the line is not repeated in each.
  EXPECT_EQ(r.log_count("Animator on Robo_B has no part Ghost"), 1);
  expect_near(r.arm->local_position, {0, 0, 2});
}

}  // namespace
