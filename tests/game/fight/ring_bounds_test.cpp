// Robots stay in the ring whatever the player does with the step buttons: the ropes
// stop every walker, robot B's walk never carries it past robot A, and robot B's leg
// attacks put robot A in front of it, so a round can always be fought to its end.
// The whole game's fight scenes, played through the console's presses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "app/console.h"
#include "engine/scene/scene.h"
#include "engine/services/random.h"
#include "game/assets/RingRopes.h"
#include "game/fight/FrontOfOpponent.h"
#include "game/fight/scriptManager.h"
#include "tests/game/fight/fight_fixture.h"
#include "tests/support/fixture.h"

namespace {

using game::scriptManager;

// A walker's middle may sit on the edge of the walking area, never beyond it.
constexpr float kOnTheEdge = 1e-3f;
// Closer than this the two robots would stand inside each other.
constexpr float kBodiesTouch = 1.0f;

class InTheRing {
 public:
  InTheRing(int scene_no, std::uint64_t seed) : engine_(test::game_engine(seed)), console_(*engine_) {
    run("scene " + std::to_string(scene_no));
    run("frames 1");
    const eng::Scene& s = *engine_->scene();
    ropes_ = game::ropes_of(s);
    robot_A_ = s.find("Robo_A");
    robot_B_ = s.find("Robo_B");
  }

  void run(const std::string& command) { ASSERT_EQ(console_.run(command), "ok") << command; }
  /// Presses, or `ignored` once the round is over and the steps are hidden.
  void button(const char* name, bool down) {
    const std::string answer = console_.run(std::string(down ? "press " : "release ") + name);
    EXPECT_TRUE(answer == "ok" || answer == "ignored") << name << ": " << answer;
  }

  /// `n` frames, checking both robots after each; the first fault ends the run.
  void frames_checked(int n, const std::string& what) {
    ASSERT_NE(ropes_, nullptr);
    for (int i = 0; i < n; ++i) {
      run("frames 1");
      const glm::vec3 a = robot_A_->position(), b = robot_B_->position();
      ASSERT_TRUE(inside(a)) << what << ": robot A out at " << a.x << " " << a.z;
      ASSERT_TRUE(inside(b)) << what << ": robot B out at " << b.x << " " << b.z;
      // Robot A always stands on robot B's -z side, where robot B's walks lead.
      ASSERT_GT(b.z - a.z, 0.0f) << what << ": robot B at z " << b.z << " is past robot A at " << a.z;
      ASSERT_GE(glm::distance(a, b), kBodiesTouch) << what << ": the robots stand inside each other";
    }
  }

  float distance() const { return glm::distance(robot_A_->position(), robot_B_->position()); }

 private:
  bool inside(const glm::vec3& p) const {
    const glm::vec3 fudge = glm::normalize(ropes_->object().position() - p) * kOnTheEdge;
    return ropes_->inside(p + fudge);
  }

  std::unique_ptr<eng::Engine> engine_;
  app::Console console_;
  const game::RingRopes* ropes_ = nullptr;
  eng::GameObject* robot_A_ = nullptr;
  eng::GameObject* robot_B_ = nullptr;
};

// The walking area of a ring turned a quarter and moved off the origin: 2 from its
// middle to the ropes, 0.5 clearance, so walkers stay within 1.5 of (10, 0, 5).
class Ropes : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = test::engine_with_scene([this](eng::Scene& s) {
      eng::GameObject& ring = s.create("Ring");
      ring.local_position = {10.0f, 0.0f, 5.0f};
      ring.local_rotation = eng::yaw_rotation(90.0f);
      ropes = &ring.add<game::RingRopes>();
      ropes->half_side = 2.0f;
      ropes->clearance = 0.5f;
    });
  }
  static glm::vec3 at(float x, float z) { return {10.0f + x, 0.0f, 5.0f + z}; }

  game::RingRopes* ropes = nullptr;

 private:
  std::unique_ptr<eng::Engine> engine_;
};

// The fight's ring carries its ropes, square between its four named corner posts.
TEST(FightRing, RopesRunBetweenTheFourCornerPosts) {
  auto e = test::game_engine();
  e->load_now(3);
  const eng::Scene& s = *e->scene();
  const game::RingRopes* ropes = game::ropes_of(s);
  ASSERT_NE(ropes, nullptr);
  for (int i = 1; i <= 4; ++i) {
    const eng::GameObject* post = s.find_any("Post " + std::to_string(i));
    ASSERT_NE(post, nullptr) << i;
    const glm::vec3 from_middle = post->position() - ropes->object().position();
    EXPECT_NEAR(std::abs(from_middle.x), ropes->half_side, 1e-4f) << i;
    EXPECT_NEAR(std::abs(from_middle.z), ropes->half_side, 1e-4f) << i;
    EXPECT_FALSE(ropes->inside(post->position())) << i;
  }
}

TEST_F(Ropes, AWalkStopsWhereItMeetsTheRopes) {
  struct Case {
    glm::vec3 from, to, ends;
  };
  const Case cases[] = {
      {at(0, 0), at(1, 1), at(1, 1)},          // inside: the whole walk
      {at(0, 0), at(3, 0), at(1.5f, 0)},       // straight out: stops on the edge
      {at(0, 0), at(3, 1.5f), at(1.5f, 0.75f)},  // slanting out: on its own line, not slid along
      {at(1.5f, 0), at(2, 0), at(1.5f, 0)},    // already on the edge: no further
      {at(1.5f, 0), at(1.5f, 1), at(1.5f, 1)}, // along the edge
      {at(3, 0), at(2.5f, 0), at(2.5f, 0)},    // put outside: may walk back in
      {at(3, 0), at(3.5f, 0), at(3, 0)},       // but never further out
  };
  for (const Case& c : cases) {
    const glm::vec3 got = ropes->walk(c.from, c.to);
    EXPECT_NEAR(glm::distance(got, c.ends), 0.0f, 1e-5f)
        << "from " << c.from.x << " " << c.from.z << " to " << c.to.x << " " << c.to.z;
  }
  EXPECT_TRUE(ropes->inside(at(1.4f, -1.4f)));
  EXPECT_FALSE(ropes->inside(at(0.0f, 1.6f)));
  EXPECT_NEAR(glm::distance(ropes->nearest_inside(at(4, -0.5f)), at(1.5f, -0.5f)), 0.0f, 1e-5f);
}

// Robot B's leg attack puts robot A 3.7 in front of robot B on its walking line,
// from wherever the two stood, and no nearer the ropes than a walk could take it.
class LegAttackMark : public test::FightScene {};

TEST_F(LegAttackMark, PutsRobotAInFrontOfRobotBWhereverTheyStood) {
  open(3);
  auto* front = scene->find_component<game::FrontOfOpponent>();
  ASSERT_NE(front, nullptr);
  const game::RingRopes* ropes = game::ropes_of(*scene);
  struct Case {
    glm::vec3 B, A;  ///< where they stood, 3.3 to 4.1 apart
    float A_z;      ///< where robot A is put
  };
  const Case cases[] = {
      {{-1.94f, 0, 4.2f}, {-1.94f, 0, 0.5f}, 0.5f},
      {{-1.94f, 0, 4.2f}, {0.3f, 0, 1.2f}, 0.5f},       // off robot B's line
      {{-1.94f, 0, -1.0f}, {-3.0f, 0, -4.6f}, -4.7f},   // robot B walked far in
      {{-1.94f, 0, -3.0f}, {-1.94f, 0, -6.5f}, -6.5f},  // robot A against the ropes
  };
  for (const Case& c : cases) {
    robot_B->set_position(c.B);
    robot_A->set_position(c.A);
    put("ReadyIdle_A", "ReadyIdle");
    sm->counter = 100.0f;
    engine->as_physics_step([&] { front->on_physics_step(); });
    step();
    const glm::vec3 a = robot_A->position();
    EXPECT_NEAR(a.x, c.B.x, 1e-4f) << c.B.z;
    EXPECT_NEAR(a.z, c.A_z, 1e-4f) << c.B.z;
    EXPECT_EQ(robot_A->local_position, glm::vec3(-0.5434605f, 0.0f, 0.5314474f));
    EXPECT_TRUE(ropes->inside(a));
    EXPECT_GE(glm::distance(a, c.B), 3.3f);
  }
}

// The transcript of a round that once could not end: robot A backed off, robot B
// followed, then robot B's leg attack put robot A behind it and robot B walked off.
TEST(RingBounds, BackingOffTwiceThenWaitingEndsCloseTogetherInTheRing) {
  InTheRing ring(3, 1);
  ring.frames_checked(119, "opening");
  ring.button("Retreat", true);
  ring.frames_checked(80, "first retreat");
  ring.button("Retreat", false);
  ring.frames_checked(100, "waiting");
  ring.button("Retreat", true);
  ring.frames_checked(30, "second retreat");
  ring.button("Retreat", false);
  ring.frames_checked(2370, "waiting");
  EXPECT_LT(ring.distance(), 8.0f);
}

// Holding one step button for 20 s: robot A stops at the ropes (or at robot B), and
// robot B follows or backs off inside them.
TEST(RingBounds, HoldingAStepTwentySecondsKeepsBothInside) {
  for (int scene_no : {3, 6, 10})
    for (const char* step : {"Retreat", "Proceed"}) {
      InTheRing ring(scene_no, 1);
      ring.frames_checked(60, "opening");
      ring.button(step, true);
      ring.frames_checked(20 * 60, std::string(step) + " held in scene " + std::to_string(scene_no));
      ring.button(step, false);
    }
}

// Random mixes of backing off, stepping in, both at once and waiting, over several
// rounds and seeds. Each ends with the robots close enough to fight.
TEST(RingBounds, AnyMixOfStepsAndWaitingKeepsTheFightInTheRing) {
  for (int scene_no : {3, 5, 7, 9, 12})
    for (std::uint64_t seed : {1u, 2u, 3u}) {
      InTheRing ring(scene_no, seed);
      eng::Random mix(seed * 100 + static_cast<std::uint64_t>(scene_no));
      const std::string round = "scene " + std::to_string(scene_no) + " seed " + std::to_string(seed);
      for (int spell = 0; spell < 24; ++spell) {
        const int what = mix.range_int(0, 4);  // 0 wait, 1 back, 2 forward, 3 both
        const bool back = what == 1 || what == 3, forward = what == 2 || what == 3;
        if (back) ring.button("Retreat", true);
        if (forward) ring.button("Proceed", true);
        ring.frames_checked(mix.range_int(10, 180), round + " spell " + std::to_string(spell));
        if (back) ring.button("Retreat", false);
        if (forward) ring.button("Proceed", false);
        if (::testing::Test::HasFatalFailure()) return;
      }
      ring.frames_checked(10 * 60, round + " waiting at the end");
      EXPECT_LT(ring.distance(), 8.0f) << round;
    }
}

}  // namespace
