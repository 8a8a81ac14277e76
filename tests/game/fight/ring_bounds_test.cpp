// Robots stay in the ring whatever the player does with the step buttons: the ropes
// stop every walker, robot B's walk never carries it past robot A, and robot B's leg
// attacks put robot A in front of it, so a round can always be fought to its end.
// The whole game's fight scenes, played through the console's presses.
#include <gtest/gtest.h>

#include <string>

#include <glm/glm.hpp>

#include "app/console.h"
#include "engine/scene/scene.h"
#include "engine/services/random.h"
#include "game/cameras/RingRopes.h"
#include "game/fight/scriptManager.h"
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
