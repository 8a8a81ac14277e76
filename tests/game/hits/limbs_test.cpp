// The limb-volume components: robot B's right hand on robot A's body, the debug
// line of BHC, ARHC's operations, and every fight starting at normal speed.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/time/time.h"
#include "game/hits/AHC.h"
#include "game/hits/ALHC.h"
#include "game/hits/ARHC.h"
#include "game/hits/BHC.h"
#include "game/hits/BRHC.h"
#include "tests/game/hits/combat_fixture.h"

namespace {

using game::lookatMe_B;
using game::scriptManager;

// Hands single limb volumes to the limb components and reads back robot health, reaction bools,
// log lines and the clock's scale. The fixture puts a BRHC into a ready ring, gives it both
// animators and runs one frame before a case touches it. Contacts come only from direct calls to
// on_trigger_enter, and the attack flags a case raises beforehand decide what a contact costs. The
// last two cases build their own engines, because they are about the first frame after a scene
// opens.
struct LimbsTest : ::testing::Test {
  LimbsTest() {
    hand = &ring.engine->scene()->create("B right hand").add<game::BRHC>();
    hand->Anim_A = ring.anim_a;
    hand->Anim_B = ring.anim_b;
    ring.frames(1);
  }
  test::CombatScene ring;
  game::BRHC* hand = nullptr;
};

TEST_F(LimbsTest, RightHandHurtsRobotAOnlyOnItsBodyDuringAPunchWhileRobotAIsNotAttacking) {
  struct Case {
    const char* tag;
    bool punching, a_attacking;
    float damage;
  };
  const Case kCases[] = {
      {"ABC", true, false, 3},  {"ABC", true, true, 0},   {"ABC", false, false, 0},
      {"ARHC", true, false, 0}, {"other", true, false, 0}, {"BHC ", true, false, 0},
  };
  // One hand serves all the rows, so health goes back to 100 for each and every row is measured
  // alone: 97 for the first, 100 for the rest.
  for (const Case& c : kCases) {
    scriptManager::isR_punch_B = c.punching;
    scriptManager::isA_attacking = c.a_attacking;
    scriptManager::health_A = 100.0f;
    hand->on_trigger_enter(ring.limb(c.tag));
    EXPECT_FLOAT_EQ(scriptManager::health_A, 100.0f - c.damage)
        << c.tag << (c.punching ? " punching" : "") << (c.a_attacking ? " while A attacks" : "");
    // Lets the reaction of a row that hit run out before the next row begins.
    ring.game_seconds(1.0);
  }
}

TEST_F(LimbsTest, TwoEntriesOfOnePunchCostThreeEachAndHoldFromTheLatest) {
  scriptManager::isR_punch_B = true;
  hand->on_trigger_enter(ring.limb("ABC"));
  EXPECT_TRUE(ring.log().contains("health_A is : 97"));
  ring.game_seconds(0.4);
  hand->on_trigger_enter(ring.limb("ABC"));
  EXPECT_FLOAT_EQ(scriptManager::health_A, 94.0f);
  // Now 0.95 s after the first entry but 0.55 s after the second. The bool is down 0.65 s after
  // the latest entry, so a hold counted from the first would already have ended.
  ring.game_seconds(0.55);
  EXPECT_TRUE(ring.anim_a->get_bool("R_PunchReceive_A"));
  ring.game_seconds(0.1);
  EXPECT_FALSE(ring.anim_a->get_bool("R_PunchReceive_A"));
}

// One punch can be reported from both sides: robot A's receiver sees the hand BRHC, and the hand
// sees the body ABC. Each takes 3, so 100 becomes 94.
TEST_F(LimbsTest, BothReceiversSeeOnePunch) {
  scriptManager::isR_punch_B = true;
  ring.look_a->on_trigger_enter(ring.limb("BRHC"));
  hand->on_trigger_enter(ring.limb("ABC"));
  EXPECT_FLOAT_EQ(scriptManager::health_A, 94.0f);
}

TEST_F(LimbsTest, BHCLogsOnlyItsOwnTag) {
  auto& bhc = ring.engine->scene()->create("B body").add<game::BHC>();
  bhc.on_trigger_enter(ring.limb("ABC"));
  bhc.on_trigger_enter(ring.limb("BHC "));
  const auto lines = ring.log().drain();
  // The tag ends in a space, and so does the logged line; the match is exact.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "from BHC : BHC "), 1);
  // Counts every line that begins with the prefix, so a line logged for ABC would make this 2.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("from BHC", 0) == 0; }),
            1);
}

TEST_F(LimbsTest, RightHandOfRobotAOffersItsTwoOperations) {
  auto& arhc = ring.engine->scene()->create("A right hand").add<game::ARHC>();
  arhc.Anim_B = ring.anim_b;
  ASSERT_EQ(eng::invoke(arhc, "SmashReceive", {}), "");
  EXPECT_FLOAT_EQ(lookatMe_B::health_B, 99.0f);
  EXPECT_TRUE(ring.anim_b->get_bool("R_SmashReceive"));
  ring.game_seconds(0.15);
  EXPECT_FALSE(ring.anim_b->get_bool("R_SmashReceive"));
  // This death_B takes 20 from what is left, 99 to 79, unlike robot B's own operation of that
  // name, which leaves 0.
  ASSERT_EQ(eng::invoke(arhc, "death_B", {}), "");
  EXPECT_FLOAT_EQ(lookatMe_B::health_B, 79.0f);
}

TEST(LimbComponents, EveryFightStartsAtNormalSpeed) {
  auto engine = test::engine_with_scene([](eng::Scene& s) {
    s.create("A right hand").add<game::ARHC>();
    s.create("A hand").add<game::AHC>();
    s.create("A left hand").add<game::ALHC>();
  });
  // Set after the scene is built, so it is the first frame that has to bring the scale back to 1.
  engine->clock().set_scale(0.45f, "test");  // left in the last kick's slow motion
  engine->frame(test::kFrame);
  EXPECT_FLOAT_EQ(engine->clock().scale(), 1.0f);
}

TEST(LimbComponents, EveryFightSceneStartsAtNormalSpeed) {
  for (int scene = 3; scene <= 12; ++scene) {
    auto engine = test::game_engine();
    // Unlocked: the unlock panel would hold the fight.
    engine->prefs().set_int("ActiveSW", 1);
    engine->prefs().set_int("ActiveMirage", 1);
    // Set before the load here, so loading and the first frame together must restore the speed.
    engine->clock().set_scale(0.45f, "test");
    engine->load_now(scene);
    engine->frame(test::kFrame);
    EXPECT_FLOAT_EQ(engine->clock().scale(), 1.0f) << "scene " << scene;
  }
}

}  // namespace
