// The fight scenes' contract: the objects, tags and widgets the fight components
// look up are there, every button is bound to operations that exist, and a round
// played through the console ends with its award.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/console.h"
#include "engine/physics/physics.h"
#include "engine/scene/camera.h"
#include "engine/scene/visual.h"
#include "engine/ui/widgets.h"
#include "game/assets/robot_rig.h"
#include "game/fight/FrontOfOpponent.h"
#include "game/fight/scriptManager.h"
#include "game/hits/lookAt.h"
#include "tests/game/fight/fight_fixture.h"
#include "tests/support/case_name.h"

namespace {

// The parameter is the number of the scene to load.
class FightSceneContract : public ::testing::TestWithParam<int> {};

// Robot A's attack buttons look "not ready" exactly while their press would be
// refused; the steps, the power button and pause never wait.
TEST(FightScreen, GatedButtonsAreReadyExactlyWhileTheirPressIsTaken) {
  auto e = test::game_engine();
  e->load_now(3);
  const eng::Scene& s = *e->scene();
  auto button = [&](const char* name) { return s.find_any(name)->get<eng::Button>(); };
  // The first group may be pressed while idle or during a step, the second only while idle. With
  // idle false and step true, R_punch is ready and flipKick is not.
  const char* attack_gated[] = {"R_punch", "Kick", "JabCross", "LegSweep"};
  const char* idle_gated[] = {"flipKick", "superKick", "SurpriseUpperCut"};
  for (bool idle : {false, true})
    for (bool step : {false, true}) {
      // No frame runs between setting the flags and asking the buttons, so ready() has to answer
      // from the flags as they stand at that moment.
      game::scriptManager::isClick_enable = idle;
      game::lookAt::proceed = step;
      for (const char* name : attack_gated) EXPECT_EQ(button(name)->ready(), idle || step) << name;
      for (const char* name : idle_gated) EXPECT_EQ(button(name)->ready(), idle) << name;
      for (const char* name : {"Proceed", "Retreat", "Combo", "PauseButton", "btn"})
        EXPECT_TRUE(button(name)->ready()) << name;
    }
}

// Walks up the parents, starting with the object itself, so an object counts as being under
// itself. Reaching a root without a match gives false.
bool under(const eng::GameObject& o, const eng::GameObject& holder) {
  for (const eng::GameObject* p = &o; p; p = p->parent())
    if (p == &holder) return true;
  return false;
}

TEST_P(FightSceneContract, HoldsEveryObjectTheFightLooksUp) {
  auto e = test::game_engine();
  e->load_now(GetParam());
  const eng::Scene& s = *e->scene();

  // ASSERT is used where later lines dereference the result: a missing object then ends the test
  // with a message instead of a crash.
  ASSERT_NE(s.find_with_tag("Robo_ACol"), nullptr);
  ASSERT_NE(s.find_with_tag("Robo_BCol"), nullptr);
  // Robot A stands in the frame that keeps robot B's leg-attack mark in front of robot B.
  ASSERT_NE(s.find("Robo_A"), nullptr);
  ASSERT_NE(s.find("Robo_A")->parent(), nullptr);
  EXPECT_NE(s.find("Robo_A")->parent()->get<game::FrontOfOpponent>(), nullptr);
  // Robot B has to be a root object, whereas robot A sits inside a frame.
  EXPECT_EQ(s.find("Robo_B")->parent(), nullptr);
  for (const char* robot : {"Robo_A", "Robo_B"}) {
    const eng::GameObject* r = s.find(robot);
    ASSERT_NE(r, nullptr);
    EXPECT_NE(r->get<eng::Volume>(), nullptr);
    EXPECT_NE(r->get<eng::Animator>(), nullptr);
    for (const char* part : {"Body", "Head", "UpperArm_R", "LowerArm_L", "Hand_R", "Leg_L", "Foot_R"})
      EXPECT_NE(r->descendant(part)->get<eng::Visual>(), nullptr) << robot << " " << part;
  }
  for (const char* tag : {"ABC", "ARHC", "ARFC", "ALFC", "ARLC"}) {
    eng::GameObject* v = s.find_with_tag(tag);
    ASSERT_NE(v, nullptr) << tag;
    // Finding the tag is not enough: a volume hung on the wrong robot would follow that robot's
    // movements, so its ancestry is checked too.
    EXPECT_TRUE(under(*v, *s.find("Robo_A"))) << tag;
    EXPECT_NE(v->get<eng::Volume>(), nullptr) << tag;
  }
  for (const char* tag : {"BRHC", "BRFC", "BLFC"}) {
    eng::GameObject* v = s.find_with_tag(tag);
    ASSERT_NE(v, nullptr) << tag;
    EXPECT_TRUE(under(*v, *s.find("Robo_B"))) << tag;
  }
  for (const char* name : {"Tracking point", "LastKickAudioSource", "WildFire", "WildFire 1", "WildFire FK",
                           "COINStxt", "FlipKickTxt", "LegSweepTxt", "SuperPunchTxt", "SuperKickTxt", "coins Text",
                           "LevelNo", "UnlockText", "loading", "robottocar", "Realroobot", "Realposition", "btn"})
    EXPECT_NE(s.find_any(name), nullptr) << name;
  EXPECT_NE(s.find("LastKickAudioSource")->get<eng::AudioSource>(), nullptr);
  ASSERT_NE(s.main_camera(), nullptr);
  // Addresses are compared, so the camera in use must belong to this very object and not to
  // another one that also has a camera.
  EXPECT_EQ(&s.main_camera()->object(), s.find("Main Camera"));

  const eng::GameObject* canvas = s.find("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_NE(canvas->get<eng::Canvas>(), nullptr);
  for (const char* child : {"UNLOCKBOXERPANEL", "R_punch", "Kick"}) EXPECT_NE(canvas->child(child), nullptr) << child;
}

// Range leaves out its end, so this covers scenes 3 to 12.
INSTANTIATE_TEST_SUITE_P(EveryRound, FightSceneContract, ::testing::Range(3, 13),
                         [](const auto& info) { return test::case_name("scene", info.param); });

TEST(FightSceneButtons, EachHasALabelAKeyAndBindingsThatExist) {
  auto e = test::game_engine();
  e->load_now(8);
  std::set<std::string> keys_on_screen;
  int buttons = 0;
  for (eng::Component* c : e->scene()->components()) {
    // The cast gives null for components that are not buttons, which are skipped and not counted.
    auto* b = dynamic_cast<eng::Button*>(c);
    if (!b) continue;
    ++buttons;
    const std::string name = b->object().name();
    EXPECT_FALSE(b->label.empty()) << name;
    for (const auto* list : {&b->on_press, &b->on_release})
      for (const eng::Binding& bind : *list) {
        // The target is asserted first because the next check calls through it.
        ASSERT_NE(bind.target, nullptr) << name;
        EXPECT_NE(bind.target->operations().find(bind.op), nullptr) << name << " -> " << bind.op;
      }
    // These two skips come after the label and binding checks, so the buttons concerned are
    // excused only from the key and press checks below.
    if (name == "Cam_Rot_Button" || name == "Defend") continue;  // never shown
    if (name.rfind("Key_", 0) == 0) continue;  // the settings' key choosers take a key, they have none
    EXPECT_FALSE(b->key_hint.empty()) << name;
    // The steps are bound to robot A's step handler when the scene carries one.
    const bool steps = name == "Proceed" || name == "Retreat";
    // An empty press list is right in one case only: a step button in a scene whose Robo_A has no
    // lookAt. Any other button without a press binding fails, and so does a step button that has
    // none although the handler is there.
    EXPECT_EQ(b->on_press.empty(), steps && !e->scene()->find("Robo_A")->get("lookAt")) << name;
    if (b->object().parent()->name() == "Canvas") {
      // The insert reports false when the key is already in the set. Only buttons directly on the
      // canvas are compared, so one inside a panel may reuse a key.
      EXPECT_TRUE(keys_on_screen.insert(b->key_hint).second) << name;
    }
  }
  // Keeps the loop from passing merely because it met few buttons or none.
  EXPECT_GT(buttons, 20);
}

TEST(FightSceneButtons, TheHudSitsWhereThumbsAre) {
  auto e = test::game_engine();
  e->load_now(3);
  auto centre = [&](const char* name) {
    const eng::Rect r = e->scene()->find_any(name)->get<eng::Widget>()->rect();
    // The middle of the rectangle is measured, so a button may reach over a limit as long as its
    // centre is on the right side.
    return (r.min + r.max) * 0.5f;
  };
  for (const char* attack : {"R_punch", "Kick", "Combo", "JabCross", "flipKick", "LegSweep", "superKick"}) {
    EXPECT_GT(centre(attack).x, 960.0f) << attack;
    EXPECT_GT(centre(attack).y, 400.0f) << attack;
  }
  for (const char* step : {"Proceed", "Retreat"}) {
    EXPECT_LT(centre(step).x, 600.0f) << step;
    EXPECT_GT(centre(step).y, 800.0f) << step;
  }
  for (const char* bar : {"A_Health_slider", "B_Health_slider"}) EXPECT_LT(centre(bar).y, 120.0f) << bar;
}

// Pausing itself (the time scale, the hidden controls) is the round controller's;
// the scene opens and closes the panel around it.
TEST(FightSceneButtons, ThePauseButtonOpensThePanelAndResumeClosesIt) {
  auto e = test::game_engine();
  // The panel is queried before, between and after the two presses, so one that starts open or
  // fails to close is caught.
  test::expect_answers(*e, {
      {"scene 4", "ok"},        {"frames 1", "ok"},          {"shown PausePanel", "false"},
      {"press PauseButton", "ok"}, {"shown PausePanel", "true"}, {"text FlipKickTxt", "FLIP KICKS : 0"},
      {"press ResumeButton", "ok"}, {"shown PausePanel", "false"},
  });
}

TEST(FightRoundConsole, AWonRoundFiveStoresItsAwardAndProgress) {
  auto e = test::game_engine();
  // The same win as the scene 7 row of RoundWin, 65 percent of 5000, but driven by console text
  // alone. The balance starts at 0, so it equals the award.
  test::expect_answers(*e, {
      {"scene 7", "ok"},
      {"frames 2", "ok"},
      {"set scriptManager.health_A 65", "ok"},
      {"set lookatMe_B.health_B 0", "ok"},
      {"frames 1", "ok"},
      {"get pref.USWR", "2"},
      {"get pref.LevelCashPref", "3250"},
      {"shown WinPanel", "true"},
      {"text COINStxt", "3250"},
      {"get scriptManager.isWin", "true"},
      {"shown R_punch", "false"},
  });
}

TEST(FightRoundConsole, RobotBClosesInAndWaitsInItsRange) {
  auto e = test::game_engine();
  app::Console c(*e);
  EXPECT_EQ(c.run("scene 7"), "ok");
  EXPECT_EQ(c.run("state Robo_B"), "Base Layer.ReadyIdle");
  EXPECT_EQ(c.run("seconds 0.3"), "ok");
  EXPECT_EQ(c.run("state Robo_B"), "Base Layer.WalkFwd_B");
  // 6.7 apart at the marks; at 2.5 units a second it is in range within 1.5 s.
  EXPECT_EQ(c.run("seconds 1.5"), "ok");
  // Walking for the whole 1.5 s would cover 3.75 units and leave robot B 2.95 away or nearer;
  // being idle again shows that it stopped by itself.
  EXPECT_EQ(c.run("state Robo_B"), "Base Layer.ReadyIdle");
  const float d = std::stof(c.run("get scriptManager.disAB"));
  // These limits lie inside robot B's leg attack window, which the distance table shows open from
  // 3.3 to 4.1, and beyond robot A's punch range.
  EXPECT_GT(d, 3.3f);
  EXPECT_LT(d, 3.6f);
}

}  // namespace
