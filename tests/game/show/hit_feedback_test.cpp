// A landed blow is seen: the burst on the struck robot plays from the frame the
// health goes, on either robot, and a blow that misses shows none. The lost health
// lingers on the bar and then drains; the shake of the picture dies away.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/console.h"
#include "engine/scene/camera.h"
#include "engine/scene/visual.h"
#include "engine/ui/widgets.h"
#include "game/fight/scriptManager.h"
#include "game/hits/lookatMe_B.h"
#include "game/game.h"
#include "game/replay/state_hash.h"
#include "game/show/HitFeedback.h"
#include "game/game.h"
#include "tests/support/fixture.h"

namespace {

class HitFeedbackInRound1 : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_->load_now(3);
    console_.run("frames 1");
  }
  bool shown(const char* name) { return console_.run(std::string("shown ") + name) == "true"; }
  // Runs frames until `health` drops (at most `limit`); the frames it took, or -1.
  int until_hit(float (*health)(), int limit) {
    const float before = health();
    for (int i = 1; i <= limit; ++i) {
      console_.run("frames 1");
      if (health() < before) return i;
    }
    return -1;
  }
  static float health_A() { return game::scriptManager::health_A; }
  static float health_B() { return game::lookatMe_B::health_B; }

  std::unique_ptr<eng::Engine> engine_ = test::game_engine();
  app::Console console_{*engine_};
};

TEST_F(HitFeedbackInRound1, RobotBsBurstPlaysFromTheFrameRobotAsPunchLands) {
  console_.run("frames 119");  // robot B has walked into reach
  EXPECT_FALSE(shown("HitSpark_B"));
  console_.run("press R_punch");
  ASSERT_GT(until_hit(&health_B, 30), 0) << "the punch never landed";
  EXPECT_TRUE(shown("HitSpark_B"));
  EXPECT_FALSE(shown("HitSpark_A"));
  // It burns out by itself.
  console_.run("seconds 1");
  EXPECT_FALSE(shown("HitSpark_B"));
}

TEST_F(HitFeedbackInRound1, RobotAsBurstPlaysFromTheFrameRobotBsBlowLands) {
  // Robot B attacks on its own; robot A stands still.
  ASSERT_GT(until_hit(&health_A, 900), 0) << "robot B never landed a blow";
  EXPECT_TRUE(shown("HitSpark_A"));
  EXPECT_FALSE(shown("HitSpark_B"));
}

TEST_F(HitFeedbackInRound1, APunchThatMissesShowsNoBurst) {
  console_.run("frames 40");  // robot B is still far off
  console_.run("press R_punch");
  for (int i = 0; i < 40; ++i) {
    console_.run("frames 1");
    ASSERT_EQ(health_B(), 100.0f) << "the punch was meant to miss";
    EXPECT_FALSE(shown("HitSpark_B")) << "frame " << i;
  }
}

TEST_F(HitFeedbackInRound1, TheStruckRobotFlashesTheLostHealthLingersThenDrainsAndTheShakeDiesAway) {
  console_.run("frames 119");
  console_.run("press R_punch");
  ASSERT_GT(until_hit(&health_B, 30), 0);
  eng::Scene& s = *engine_->scene();
  const eng::Slider& bar = *s.find("B_Health_slider")->get<eng::Slider>();
  EXPECT_GT(bar.trail, bar.value) << "the lost part shows";
  const eng::Camera& cam = *s.main_camera();
  EXPECT_GT(glm::length(cam.shake), 0.0f);
  // The struck robot flashes.
  EXPECT_GT(s.find("Robo_B")->descendant("Body")->get<eng::Visual>()->flash, 0.0f);
  EXPECT_EQ(s.find("Robo_A")->descendant("Body")->get<eng::Visual>()->flash, 0.0f);

  // Paused, no further blow lands; the bar keeps its real-time pace.
  ASSERT_EQ(console_.run("press PauseButton"), "ok");
  console_.run("frames 6");  // still within the hold
  const float lost = bar.trail;
  EXPECT_GT(lost, bar.value);
  console_.run("frames 30");
  EXPECT_LT(bar.trail, lost) << "draining";
  console_.run("seconds 1.5");
  EXPECT_EQ(bar.trail, bar.value) << "drained";
  EXPECT_EQ(cam.shake, glm::vec3(0.0f));
}

// The car's ram bursts on robot B's front where and when the car meets it; what the
// ram costs comes 1.5 s later, and then only the bar shows it (no second burst).
TEST_F(HitFeedbackInRound1, TheCarsRamBurstsAtTheRamNotWhenItsCostComes) {
  console_.run("frames 119");
  ASSERT_EQ(console_.run("press btn"), "ok");
  int frames = 0;
  for (; frames < 600 && console_.run("get Carattack.carback") != "true"; ++frames) console_.run("frames 1");
  ASSERT_LT(frames, 600) << "the car never reached robot B";
  EXPECT_TRUE(shown("HitSpark_B"));
  EXPECT_EQ(health_B(), 100.0f) << "the ram's cost comes later";
  eng::Scene& s = *engine_->scene();
  const glm::vec3 spark = s.find_any("HitSpark_B")->position(), robot_B = s.find("Robo_B")->position();
  EXPECT_LT(glm::distance(spark, robot_B + glm::vec3(0.0f, 0.8f, 0.0f)), 0.6f) << "the burst is not on robot B's front";

  ASSERT_GT(until_hit(&health_B, 120), 0) << "the ram cost robot B nothing";
  EXPECT_FALSE(shown("HitSpark_B")) << "a second burst at the ram's cost";
  console_.run("frames 1");  // the bar takes the cost at the next frame
  EXPECT_FALSE(shown("HitSpark_B"));
  const eng::Slider& bar = *s.find("B_Health_slider")->get<eng::Slider>();
  EXPECT_GT(bar.trail, bar.value) << "the lost part shows";
}

// The blow that empties a bar leaves nothing lingering on it: from the knock-out on,
// robot B's bar is drawn empty.
TEST_F(HitFeedbackInRound1, TheKnockOutLeavesTheSpentBarEmpty) {
  console_.run("frames 179");
  console_.run("set lookatMe_B.health_B 5");
  console_.run("frames 5");
  ASSERT_EQ(console_.run("press superKick"), "ok");
  console_.run("frames 3");
  console_.run("release superKick");
  const eng::Slider& bar = *engine_->scene()->find("B_Health_slider")->get<eng::Slider>();
  ASSERT_GT(until_hit(&health_B, 600), 0) << "the last kick never landed";
  EXPECT_EQ(health_B(), 0.0f);
  for (int i = 0; i < 60; ++i) {
    console_.run("frames 1");
    EXPECT_EQ(bar.value, 0.0f) << "frame " << i;
    EXPECT_EQ(bar.trail_fraction(), 0.0f) << "frame " << i;
  }
}

// With reduced motion the same blow moves nothing: no shake offset in any frame of it,
// and the struck robot's flash is a soft one.
TEST(HitFeedbackMotion, ReducedMotionKeepsThePictureStillAndTheFlashSoft) {
  struct Seen {
    float most_shake = 0.0f, most_flash = 0.0f;
  };
  auto blow = [](bool reduced) {
    game::reset_program_state();
    auto engine = test::game_engine();
    app::Console console(*engine);
    EXPECT_EQ(console.run(std::string("set setting.reduced_motion ") + (reduced ? "true" : "false")), "ok");
    engine->load_now(3);
    console.run("frames 120");
    console.run("press R_punch");
    Seen seen;
    const eng::Camera& cam = *engine->scene()->main_camera();
    const eng::Visual& body = *engine->scene()->find("Robo_B")->descendant("Body")->get<eng::Visual>();
    const float before = game::lookatMe_B::health_B;
    for (int i = 0; i < 60; ++i) {
      console.run("frames 1");
      seen.most_shake = std::max(seen.most_shake, glm::length(cam.shake));
      seen.most_flash = std::max(seen.most_flash, body.flash);
    }
    EXPECT_LT(game::lookatMe_B::health_B, before) << "the punch landed";
    return seen;
  };
  const Seen full = blow(false), reduced = blow(true);
  EXPECT_GT(full.most_shake, 0.01f);
  EXPECT_EQ(reduced.most_shake, 0.0f);
  EXPECT_GT(reduced.most_flash, 0.0f) << "the blow still shows";
  EXPECT_LT(reduced.most_flash, full.most_flash * 0.5f);
}

// Every contact holds the picture: a light blow 3 or 4 frames in all, a power move 6
// to 8, each burst in its move's own colour. Only the picture holds: the whole fight
// state runs on exactly as with no hit-stop at all.
struct HitStopCase {
  const char* name;
  std::vector<const char*> press;  // console lines at the moment of the press
  int lo, hi;                      // frames the contact's picture stays, in all
  glm::vec4 spark;                 // the burst's colour
};
void PrintTo(const HitStopCase& c, std::ostream* os) { *os << c.name; }

struct Landed {
  int held = -1;  // frames the contact's picture stays, its own included; -1: no contact
  glm::vec4 spark{0.0f};
  std::string hash;  // the fight's state 40 frames on
};

Landed land(const HitStopCase& c, float hit_stop) {
  game::reset_program_state();
  auto e = test::game_engine();
  e->load_now(3);
  app::Console console(*e);
  console.run("frames 1");
  e->scene()->find("HitFeedback")->get<game::HitFeedback>()->strength.hit_stop = hit_stop;
  e->prefs().set_int("SuperPunches", 3);
  console.run("frames 119");
  for (const char* line : c.press) console.run(line);
  Landed out;
  const float before = game::lookatMe_B::health_B;
  for (int i = 0; i < 40 && game::lookatMe_B::health_B == before; ++i) console.run("frames 1");
  if (game::lookatMe_B::health_B == before) return out;
  out.spark = e->scene()->find_any("HitSpark_B")->get<eng::ParticleEffect>()->color;
  // The same twenty frames either way, counting the held ones that follow the contact.
  out.held = 1;
  bool holding = true;
  for (int i = 0; i < 20; ++i) {
    console.run("frames 1");
    holding = holding && e->clock().picture_held();
    if (holding) ++out.held;
  }
  console.run("frames 40");
  out.hash = game::replay::state_hash(*e);
  return out;
}

class HitStop : public ::testing::TestWithParam<HitStopCase> {};

TEST_P(HitStop, TheContactsPictureHoldsWhileTheFightRunsOn) {
  const HitStopCase& c = GetParam();
  const Landed with = land(c, 1.0f);
  ASSERT_GT(with.held, 0) << "the blow never landed";
  EXPECT_GE(with.held, c.lo);
  EXPECT_LE(with.held, c.hi);
  EXPECT_EQ(with.spark, c.spark);
  const Landed without = land(c, 0.0f);
  EXPECT_EQ(without.held, 1) << "a hit-stop turned down to nothing holds nothing";
  EXPECT_EQ(with.hash, without.hash) << "the hit-stop changed the fight";
}

INSTANTIATE_TEST_SUITE_P(
    Moves, HitStop,
    ::testing::Values(HitStopCase{"Punch", {"press R_punch"}, 3, 4, {1.0f, 0.9f, 0.55f, 1.0f}},
                      HitStopCase{"PowerPunch", {"press Combo", "press R_punch"}, 6, 8, {0.3f, 0.7f, 1.0f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
