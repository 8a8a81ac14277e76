// The fight screen's other controls: the move shop's table, pause and resume, the
// bell, the car's address and the car transformation.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "game/fight/scriptManager.h"
#include "game/save/progress_keys.h"
#include "tests/game/hits/combat_fixture.h"
#include "tests/support/case_name.h"

namespace {

using game::scriptManager;
namespace keys = game::keys;

// One state and one bool are enough here: the tests read "bell" from the animators and no other
// parameter.
std::shared_ptr<const eng::ControllerAsset> bell_asset() {
  return test::flat_controller("ReadyIdle", test::flags({"bell"}));
}

// A fight screen with the controls this needs and nothing else.
struct Fight {
  // Owns the scene, and with it the controller and widgets that sm points to, so those pointers
  // are good only as long as this Fight lives.
  std::unique_ptr<eng::Engine> engine;
  scriptManager* sm = nullptr;

  Fight() {
    engine = test::engine_with_scene([&](eng::Scene& s) {
      auto& a = s.create("RobotA");
      a.tag = "Robo_ACol";
      a.add<eng::Animator>().set_asset(bell_asset());
      auto& b = s.create("RobotB");
      b.tag = "Robo_BCol";
      // The car test aims from the car to this spot.
      b.local_position = {-1.94f, 0.0f, 4.2f};
      b.add<eng::Animator>().set_asset(bell_asset());
      auto& canvas = s.create("Canvas");
      canvas.add<eng::Canvas>();
      for (const char* name : {"FlipKickTxt", "LegSweepTxt", "SuperPunchTxt", "SuperKickTxt"})
        s.create(name, &canvas).add<eng::Text>();
      sm = &s.create("ScriptManager").add<scriptManager>();
      auto button = [&](const char* name) { return &s.create(name, &canvas).add<eng::Button>(); };
      sm->PauseButton = button("PauseButton");
      sm->Proceed = button("Proceed");
      sm->Retreat = button("Retreat");
      sm->Combo = button("Combo");
      sm->R_Punch_A = button("R_Punch_A");
      sm->Kick = button("Kick");
      sm->btn = &s.create("btn", &canvas);
      sm->Realroobot = &s.create("Realroobot", &a);
      sm->robottocar = &s.create("robottocar");
      // Starts hidden, so the car test can see the transformation bring it out.
      sm->robottocar->hide();
      sm->Realposition = &s.create("Realposition");
      sm->Realposition->local_position = {-2.0f, 0.0f, -2.5f};
    });
    // This frame must come before texts() is used: the four text pointers are filled in by the
    // controller during it.
    engine->frame(test::kFrame);  // the controller finds the robots and the texts
    // "old" marks a text as untouched, so a test can tell a label the shop rewrote from one it
    // left alone.
    for (eng::Text* t : texts()) t->text = "old";  // what the start-up wrote is not under test
  }
  std::array<eng::Text*, 4> texts() const {
    return {sm->FlipKickText, sm->LegSweepText, sm->SuperPunchText, sm->SuperKickText};
  }
  eng::PrefStore& prefs() const { return engine->prefs(); }
  // Looks the object up with find_any because it may be hidden at the time, which is just what is
  // being asked.
  bool shown(const char* name) const { return engine->scene()->find_any(name)->active(); }
};

// Counts in the shop's order: flip kicks, leg sweeps, power punches, power kicks.
using Counts = std::array<int, 4>;
// Must keep the order of Counts, since the tests pair the two by index.
constexpr const char* kKinds[] = {keys::FlipKicks, keys::LegSweeps, keys::SuperPunches, keys::SuperKicks};

struct ShopCase {
  int balance;
  Counts before;
  Counts after;
  int balance_after;
};

class MoveShop : public ::testing::TestWithParam<ShopCase> {};

TEST_P(MoveShop, BuysByTheTable) {
  const ShopCase c = GetParam();
  Fight f;
  f.prefs().set_int(keys::LevelCashPref, c.balance);
  // All four counts are written before the purchase, so each row starts from a known stock.
  for (int i = 0; i < 4; ++i) f.prefs().set_int(kKinds[i], c.before[static_cast<std::size_t>(i)]);
  f.sm->BuyPenalties();
  Counts got{};
  for (int i = 0; i < 4; ++i) got[static_cast<std::size_t>(i)] = f.prefs().get_int(kKinds[i]);
  EXPECT_EQ(got, c.after);
  EXPECT_EQ(f.prefs().get_int(keys::LevelCashPref), c.balance_after);
  // This tests the starting balance, so the 99 row stops here: its texts still read "old" and
  // would fail the label check.
  if (c.balance < 100) return;  // checked below: nothing is rewritten
  const char* labels[] = {"FLIP KICKS : ", "LEGSWEEP KICK : ", "SUPER PUNCH : ", "SUPER KICK : "};
  // Labels, texts and counts share one order; in the 1000 row the first text must read "FLIP KICKS
  // : 2".
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(f.texts()[i]->text, labels[i] + std::to_string(c.after[i]));
}

// Each row gives the balance, the counts before, the counts after and the balance left. The 450
// row buys two flip kicks for 400 and keeps 50; the 250 row spends 200 on one flip kick and one
// power punch.
INSTANTIATE_TEST_SUITE_P(
    Table, MoveShop,
    ::testing::Values(ShopCase{1000, {0, 0, 0, 0}, {2, 2, 2, 1}, 0},
                      // Two power punches for 100 leave 100 for one power kick.
                      ShopCase{250, {1, 0, 0, 0}, {2, 0, 1, 0}, 50},
                      ShopCase{450, {1, 1, 4, 0}, {3, 1, 4, 0}, 50},
                      ShopCase{150, {0, 0, 7, 0}, {0, 0, 8, 0}, 50},
                      // Full shelves of flip kicks and leg sweeps are passed over.
                      ShopCase{800, {2, 2, 5, 5}, {2, 2, 5, 5}, 800},
                      ShopCase{300, {0, 2, 0, 0}, {1, 2, 2, 1}, 0},
                      ShopCase{100, {0, 0, 0, 9}, {0, 0, 1, 9}, 0},
                      // A count edited by hand to the top of the range stays there.
                      ShopCase{150, {0, 0, INT_MAX, 0}, {0, 0, INT_MAX, 0}, 50},
                      ShopCase{99, {0, 0, 0, 0}, {0, 0, 0, 0}, 99}),
    [](const auto& info) {
      // Test names must be unique within a suite, and 150 appears twice as a balance, so the
      // starting counts are part of the name.
      const ShopCase& c = info.param;
      return test::case_name(c.balance, "dollars", "counts", c.before[0], c.before[1], c.before[2], c.before[3]);
    });

TEST(MoveShopLog, TheCheapFlipKickSaysSo) {
  Fight f;
  f.prefs().set_int(keys::LevelCashPref, 250);
  f.sm->BuyPenalties();
  EXPECT_TRUE(f.engine->log().contains("else FlipKickPortion"));
}

TEST(MoveShopLog, TooLittleCashLeavesEvenTheTextsAlone) {
  Fight f;
  f.prefs().set_int(keys::LevelCashPref, 99);
  // A stored count of 3 differs from the "old" on the label, so even a plain refresh of the texts
  // would be noticed.
  f.prefs().set_int(keys::FlipKicks, 3);
  f.sm->BuyPenalties();
  for (eng::Text* t : f.texts()) EXPECT_EQ(t->text, "old");
  EXPECT_FALSE(f.engine->log().contains("else FlipKickPortion"));
}

TEST(PauseAndResume, PausingStopsTimeAndHidesItsControlResumingBringsThemBack) {
  Fight f;
  const char* controls[] = {"PauseButton", "Proceed", "Retreat", "Combo", "R_Punch_A", "Kick"};
  f.sm->Pause();
  EXPECT_EQ(f.engine->clock().scale(), 0.0f);
  for (const char* c : controls) EXPECT_FALSE(f.shown(c)) << c;
  f.sm->Resume();
  EXPECT_EQ(f.engine->clock().scale(), 1.0f);
  for (const char* c : controls) EXPECT_TRUE(f.shown(c)) << c;
}

TEST(PauseAndResume, NothingDelayedRunsWhilePaused) {
  Fight f;
  f.sm->Robottocarattack();
  f.sm->Pause();
  // Five seconds is far longer than the car's delay of about one second, so a delay that ignored
  // the pause would have ended here. After Resume the wait still has to run.
  test::run_seconds(*f.engine, 5.0);
  EXPECT_FALSE(f.sm->ismove);
  f.sm->Resume();
  test::run_seconds(*f.engine, 1.1);
  EXPECT_TRUE(f.sm->ismove);
}

TEST(Bell, RingsOnBothRobots) {
  Fight f;
  f.sm->RingTheBell();
  EXPECT_TRUE(f.sm->Anim_A->get_bool("bell"));
  EXPECT_TRUE(f.sm->Anim_B->get_bool("bell"));
}

TEST(CarAddress, WebAddressesOpenAndNothingElseDoes) {
  Fight f;
  f.sm->OpenCarURL("https://ringbots.example/car");
  f.sm->OpenCarURL("file:///etc/passwd");
  // Compares the whole list, so the file address must leave no entry at all.
  EXPECT_EQ(f.engine->app().opened(), std::vector<std::string>{"https://ringbots.example/car"});
}

TEST(CarTransformation, TheCarAppearsFacingRobotBGrowsDrivesForTwoSecondsAndStops) {
  Fight f;
  f.sm->Robottocarattack();
  eng::GameObject& car = *f.sm->robottocar;
  EXPECT_FALSE(f.shown("btn"));
  EXPECT_FALSE(f.shown("Realroobot"));
  EXPECT_TRUE(f.shown("robottocar"));
  // This is Realposition, (-2, 0, -2.5), moved up by 1 and back by 0.5 along z.
  EXPECT_EQ(car.position(), glm::vec3(-2.0f, 1.0f, -3.0f));
  // The dot product of two unit vectors is 1 when they point the same way. The car stands 1 above
  // robot B, so it must tilt down too: facing it on the level would give about 0.99 and fail.
  const glm::vec3 to_b = glm::normalize(f.sm->Robo_B->position() - car.position());
  EXPECT_NEAR(glm::dot(car.forward(), to_b), 1.0f, 1e-5f);

  // The checks fall at 0.9, 1.1, 2.9 and 3.1 s. The drive therefore starts about 1 s after the
  // call and ends about 3 s after it, two seconds in all.
  test::run_seconds(*f.engine, 0.9);
  EXPECT_FALSE(f.sm->ismove);
  test::run_seconds(*f.engine, 0.2);
  EXPECT_TRUE(f.sm->ismove);
  // Compared exactly, so by the time the car drives its growth must have ended on the final size
  // and not just near it.
  EXPECT_EQ(car.local_scale, glm::vec3(0.85f));
  test::run_seconds(*f.engine, 1.8);
  EXPECT_TRUE(f.sm->ismove);
  test::run_seconds(*f.engine, 0.2);
  EXPECT_FALSE(f.sm->ismove);
}

}  // namespace
