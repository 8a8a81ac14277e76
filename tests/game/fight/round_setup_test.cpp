// The round controller's set-up: the round's delays, the first-round gift, the field
// of view, and the reset every fight scene opens with.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/camera.h"
#include "game/menus/LevelManager.h"
#include "tests/game/fight/fight_fixture.h"
#include "tests/support/case_name.h"

namespace {

using game::lookatMe_B;
using S = game::scriptManager;

using test::fights_everywhere;

// Loading alone does not run the start-ups, so one frame of no length follows: the controller sets
// itself up but no game time passes. The reference belongs to the engine's scene and must not
// outlive it.
S& open(eng::Engine& e, int n) {
  e.load_now(n);
  test::run_frames(e, 1, 0.0);
  return *e.scene()->find_component<S>();
}

struct DelayCase {
  int scene;
  float delay;
};
class RoundDelay : public ::testing::TestWithParam<DelayCase> {};

// One number per scene feeds both delays. They are compared exactly, which works because the value
// is stored and not calculated.
TEST_P(RoundDelay, IsTheRoundsRowOrTheDefault) {
  auto e = fights_everywhere();
  const S& sm = open(*e, GetParam().scene);
  EXPECT_EQ(sm.Attack_Delay_B, GetParam().delay);
  EXPECT_EQ(sm.Delay_Punch_B, GetParam().delay);
}

// Scenes 2 and 13 lie just outside the rounds and show the default. Rounds 5 and 7 have 1.0 as
// well, so those two cannot tell a row from the default.
INSTANTIATE_TEST_SUITE_P(Table, RoundDelay,
                         ::testing::Values(DelayCase{2, 1.0f}, DelayCase{3, 1.8f}, DelayCase{4, 1.5f},
                                           DelayCase{5, 1.0f}, DelayCase{6, 1.1f}, DelayCase{7, 1.0f},
                                           DelayCase{8, 0.9f}, DelayCase{9, 0.8f}, DelayCase{10, 0.6f},
                                           DelayCase{11, 0.45f}, DelayCase{12, 0.35f}, DelayCase{13, 1.0f}),
                         [](const auto& info) { return "scene" + std::to_string(info.param.scene); });

struct FovCase {
  int scene;
  float fov;  ///< the camera's and FOV_Normal's after start-up
};
class FieldOfView : public ::testing::TestWithParam<FovCase> {};

TEST_P(FieldOfView, FollowsTheSceneNumber) {
  auto e = fights_everywhere();
  e->load_now(GetParam().scene);
  eng::Camera* cam = e->scene()->main_camera();
  // Set after loading but before the first frame, so that a camera the controller leaves alone can
  // be recognised by its 45.
  cam->fov = 45.0f;  // what the scene gave it
  test::run_frames(*e, 1, 0.0);
  EXPECT_EQ(cam->fov, GetParam().fov);
  // In the table 45 means the camera was not touched, and FOV_Normal is then 80. Scene 1 expects
  // 45 and 80, scene 4 expects 60 for both.
  const float normal = GetParam().fov == 45.0f ? 80.0f : GetParam().fov;
  EXPECT_EQ(e->scene()->find_component<S>()->FOV_Normal, normal);
}

INSTANTIATE_TEST_SUITE_P(ByScene, FieldOfView,
                         ::testing::Values(FovCase{0, 45.0f}, FovCase{1, 45.0f}, FovCase{2, 60.0f}, FovCase{4, 60.0f},
                                           FovCase{5, 80.0f}, FovCase{12, 80.0f}),
                         [](const auto& info) { return "scene" + std::to_string(info.param.scene); });

struct GiftCase {
  int scene;
  // The order has to match the keys array in the test, because counts and keys are paired by
  // index; the text check also relies on FlipKicks being at 1.
  int before[4];  ///< LegSweeps, FlipKicks, SuperPunches, SuperKicks
  int after[4];
};
class FirstRoundGift : public ::testing::TestWithParam<GiftCase> {};

TEST_P(FirstRoundGift, ComesOnlyInRoundOneWithNothingLeft) {
  const GiftCase& c = GetParam();
  auto e = fights_everywhere();
  const char* keys[] = {"LegSweeps", "FlipKicks", "SuperPunches", "SuperKicks"};
  // The counts go in before the scene opens, since the gift is decided during start-up. The text
  // must show the count after the gift, so it has to be written later than that.
  for (int i = 0; i < 4; ++i) e->prefs().set_int(keys[i], c.before[i]);
  open(*e, c.scene);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(e->prefs().get_int(keys[i]), c.after[i]) << keys[i];
  EXPECT_EQ(e->scene()->find_any("FlipKickTxt")->get<eng::Text>()->text,
            "FLIP KICKS : " + std::to_string(c.after[1]));
}

// A single super kick left is enough to stop the whole gift, not just that move's share. Scenes 2
// and 4 show that neither neighbour of round one gives anything.
INSTANTIATE_TEST_SUITE_P(Rule, FirstRoundGift,
                         ::testing::Values(GiftCase{3, {0, 0, 0, 0}, {1, 1, 1, 1}},
                                           GiftCase{3, {0, 0, 0, 2}, {0, 0, 0, 2}},
                                           GiftCase{3, {1, 0, 0, 0}, {1, 0, 0, 0}},
                                           GiftCase{4, {0, 0, 0, 0}, {0, 0, 0, 0}},
                                           GiftCase{2, {0, 0, 0, 0}, {0, 0, 0, 0}}),
                         [](const auto& info) {
                           const GiftCase& c = info.param;
                           // The counts are part of the name because scene 3 appears three times,
                           // and gtest needs each name to be different.
                           return test::case_name("scene", c.scene, "counts", c.before[0], c.before[1], c.before[2],
                                                  c.before[3]);
                         });

class RoundStart : public test::FightScene {};

TEST_F(RoundStart, ResetsTheFightStateButNotRobotBsHealth) {
  // These statics outlive an engine, so values left by an earlier round are still there when the
  // next scene starts. All are set to something other than their reset value, otherwise a reset
  // that did nothing would pass.
  S::isWin = true;
  S::isLose = true;
  S::health_A = 3.0f;
  S::disAB = 9.0f;
  S::isR_punch_B = true;
  S::isJabCross = true;
  S::isPowerCombo = true;
  S::PlayLastKickSound = true;
  S::PlayFaceKickSound_B = true;
  lookatMe_B::health_B = 12.0f;
  engine = test::game_engine();
  engine->prefs().set_int("FlipKicks", 2);
  engine->prefs().set_int("LegSweeps", 3);
  engine->prefs().set_int("SuperPunches", 4);
  engine->prefs().set_int("SuperKicks", 5);
  engine->load_now(8);
  scene = engine->scene();
  // Robot B's receiver sets its health at its own start-up; held back here, what is
  // left is the controller's own reset.
  scene->find_component<lookatMe_B>()->enabled = false;
  scene->run_start();  // the start-ups alone, before the first frame's work
  // The scene was loaded by hand and not through open, so the fixture's pointers have to be filled
  // in here before shown and the checks below use them.
  sm = scene->find_component<S>();

  EXPECT_FALSE(S::isWin);
  EXPECT_FALSE(S::isLose);
  EXPECT_EQ(S::health_A.get(), 100.0f);
  EXPECT_EQ(S::disAB.get(), 0.0f);
  EXPECT_FALSE(S::isPowerCombo);
  EXPECT_FALSE(S::PlayLastKickSound);
  EXPECT_FALSE(S::PlayFaceKickSound_B);
  EXPECT_TRUE(S::isR_punch_B);  // left to the first physics step
  EXPECT_TRUE(S::isJabCross);
  EXPECT_EQ(lookatMe_B::health_B.get(), 12.0f);

  EXPECT_EQ(scene->find("Robo_B")->local_position, glm::vec3(-1.94f, 0.0f, 4.2f));
  // The special moves stay hidden although the player owns some of each, with counts from 2 to 5:
  // owning a move is not enough to show its button at the start.
  for (const char* b : {"flipKick", "LegSweep", "JabCross", "superKick", "Cam_Rot_Button", "Defend", "WinPanel",
                        "DefeatPanel"})
    EXPECT_FALSE(shown(b)) << b;
  for (const char* b : {"Proceed", "Retreat", "PauseButton", "R_punch", "Kick", "Combo"}) EXPECT_TRUE(shown(b)) << b;
  EXPECT_EQ(sm->PauseButton->image, sm->pauseTexture);

  auto text = [&](const char* name) { return scene->find_any(name)->get<eng::Text>()->text; };
  EXPECT_EQ(text("COINStxt"), "0$");
  // Two spaces, not an empty text.
  EXPECT_EQ(text("coins Text"), "  ");
  EXPECT_EQ(text("FlipKickTxt"), "FLIP KICKS : 2");
  EXPECT_EQ(text("LegSweepTxt"), "LEGSWEEP KICK : 3");
  EXPECT_EQ(text("SuperPunchTxt"), "SUPER PUNCH : 4");
  EXPECT_EQ(text("SuperKickTxt"), "SUPER KICK : 5");
  // Robot B's bar reads 100 while its health is still 12, so the reset fills the bar directly and
  // does not copy the health.
  for (const char* bar : {"A_Health_slider", "B_Health_slider"}) {
    const eng::Slider* s = scene->find(bar)->get<eng::Slider>();
    EXPECT_EQ(s->min_value, 0.0f);
    EXPECT_EQ(s->max_value, 100.0f);
    EXPECT_EQ(s->value, 100.0f);
  }
}

TEST_F(RoundStart, FindsItsRobotsTextsAndFires) {
  open(5);
  // Pointers are compared, not names, so a second object with the same name or a copy would not
  // pass.
  EXPECT_EQ(sm->Robo_A, scene->find("Robo_A"));
  EXPECT_EQ(sm->Robo_B, scene->find("Robo_B"));
  EXPECT_EQ(sm->Anim_A, anim_A);
  EXPECT_EQ(sm->Anim_B, anim_B);
  EXPECT_EQ(sm->coinsText, scene->find("COINStxt")->get<eng::Text>());
  EXPECT_EQ(sm->PlayerCoinsTxt, scene->find_any("coins Text")->get<eng::Text>());
  for (auto* fire : {sm->comboFire, sm->comboFire2, sm->comboFireFK}) {
    ASSERT_NE(fire, nullptr);
    EXPECT_FALSE(fire->is_playing());
  }
  EXPECT_EQ(&sm->comboFireFK->object(), scene->find("WildFire FK"));
}

// The scene holds nothing but the controller. Both messages are required, so one failed lookup
// must not keep the other from being made, and three frames show that later updates cope with the
// gaps.
TEST(RoundStartWithoutScene, AMissingObjectIsLoggedAndNothingBreaks) {
  auto e = test::engine_with_scene([](eng::Scene& s) { s.create("Round").add<S>(); });
  test::run_frames(*e, 3);
  EXPECT_TRUE(e->log().contains("scriptManager: no object tagged Robo_ACol"));
  EXPECT_TRUE(e->log().contains("scriptManager: no COINStxt"));
}

}  // namespace
