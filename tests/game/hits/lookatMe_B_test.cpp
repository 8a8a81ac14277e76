// Robot B's receiver: its start-up health, facing, the blow table by tier (also
// outside the fight scenes), double contacts, the reactions and the last kick.
#include <gtest/gtest.h>

#include <string>

#include "engine/time/time.h"
#include "game/hits/damage_B.h"
#include "tests/game/hits/combat_fixture.h"

namespace {

using game::lookatMe_B;
using game::scriptManager;

// Drives robot B's receiver by handing it robot A's limb volumes while one attack flag is up, then
// reads health, reaction parameters and log. Limb tag and flag together pick the blow, and the
// scene number picks its damage. Health and flags are static and shared with the code under test,
// so the cases build a fresh ring, whose first frame brings health to 100, and the loops lower
// each flag after use. Time moves only when a case runs frames, which lets the delayed effects be
// checked just before and just after they fall due.
TEST(LookatMeB, HealthIsThirtyUntilTheFirstStartUpMakesItAHundred) {
  EXPECT_FLOAT_EQ(lookatMe_B::health_B, 30.0f);
  // The constructor loads the scene and runs one frame, so the 30 has to be read before this line.
  test::CombatScene ring;
  EXPECT_FLOAT_EQ(lookatMe_B::health_B, 100.0f);
}

TEST(LookatMeB, FacesRobotA) {
  test::CombatScene ring;
  ring.robo_a->set_position({-6.0f, 0.0f, 4.2f});  // straight to robot B's left
  ring.frames(1);
  EXPECT_NEAR(ring.robo_b->forward().x, -1.0f, 1e-3f);
}

TEST(LookatMeB, LogsEveryFrameWhileRobotAIsMissing) {
  test::CombatScene ring;
  ring.look_b->Robo_A = nullptr;
  // Throws away the lines logged so far, so that only the three frames below are counted.
  ring.log().drain();
  ring.frames(3);
  int lines = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const auto& line : ring.log().drain()) lines += line == "Robot_A not found";
  EXPECT_EQ(lines, 3);
}

// One row per blow: the limbs that carry it, robot A's attack state, the damage in
// scenes 3, 5, 6, 9, 10, 12 and in two scenes outside the fights, and the reaction.
struct BlowCase {
  const char* blow;
  const char* tag;
  // A pointer to the flag itself, so that a row can raise it before the contact and lower it
  // afterwards.
  eng::Static<bool>* attack;
  float tier1, tier2, tier3, outside;
  const char* reaction;
};

// ARFC carries four different blows here, so the flag has to tell them apart. Damage falls from
// tier to tier except for the leg sweep, which rises from 10 to 15, and the jab cross, which costs
// 5 everywhere, even outside the fights.
const BlowCase kBlows[] = {
    {"plain punch", "ARHC", &scriptManager::isR_punch, 3, 2, 1, 0, "R_PunchReceive"},
    {"power punch", "ARHC", &scriptManager::iscomboPunch_A, 10, 7, 5, 0, "ComboPunchReceive_B"},
    {"plain kick, foot", "ARFC", &scriptManager::isKick1_A, 6, 4, 2, 0, "R_SmashReceive"},
    {"plain kick, leg", "ARLC", &scriptManager::isKick1_A, 6, 4, 2, 0, "R_SmashReceive"},
    {"power kick", "ALFC", &scriptManager::isKick2_A, 10, 8, 6, 0, "KickReceive2"},
    {"jab cross, hand", "ARHC", &scriptManager::isJabCross, 5, 5, 5, 5, "JabCrossReceive_B"},
    {"jab cross, foot", "ARFC", &scriptManager::isJabCross, 5, 5, 5, 5, "JabCrossReceive_B"},
    {"flip kick", "ARFC", &scriptManager::isFlipKick, 20, 15, 10, 0, "uppercut"},
    {"leg sweep", "ARFC", &scriptManager::isLegSweep, 10, 12, 15, 0, "LegSweepReceive_B"},
};

TEST(LookatMeB, BlowTableByTier) {
  struct Scene {
    int number;
    // Pointer to a member: it names the column of BlowCase that holds the damage expected in this
    // scene.
    float BlowCase::*column;
  };
  // The first and last scene of each tier, 3 to 5, 6 to 9 and 10 to 12, then the nearest scene on
  // either side of the fights.
  const Scene kScenes[] = {{3, &BlowCase::tier1},  {5, &BlowCase::tier1},  {6, &BlowCase::tier2},
                           {9, &BlowCase::tier2},  {10, &BlowCase::tier3}, {12, &BlowCase::tier3},
                           {2, &BlowCase::outside}, {13, &BlowCase::outside}};
  for (const BlowCase& b : kBlows) {
    for (const Scene& s : kScenes) {
      // A new ring for every pair puts health back to 100 and leaves no reaction raised by an
      // earlier blow.
      test::CombatScene ring(s.number);
      *b.attack = true;
      ring.look_b->on_trigger_enter(ring.limb(b.tag));
      // Reads the row's value in the scene's column: the flip kick in scene 6 takes tier2, 15, and
      // leaves 85.
      EXPECT_FLOAT_EQ(lookatMe_B::health_B, 100.0f - b.*s.column) << b.blow << " in scene " << s.number;
      // Expected in scenes 2 and 13 as well: a blow that costs 0 there still makes robot B react.
      EXPECT_TRUE(ring.anim_b->get_bool(b.reaction)) << b.blow << " in scene " << s.number << ": reaction";
      *b.attack = false;
    }
  }
}

// Asks the table directly on both sides of a tier's edge: the leg sweep goes from 10 to 12 between
// scenes 5 and 6. Scene numbers of 0 and below count as outside the fights.
TEST(LookatMeB, TheOneDamageTableAgreesAtItsEdges) {
  EXPECT_EQ(game::damage_to_B(game::BlowOnB::LegSweep, 5), 10.0f);
  EXPECT_EQ(game::damage_to_B(game::BlowOnB::LegSweep, 6), 12.0f);
  EXPECT_EQ(game::damage_to_B(game::BlowOnB::LegSweep, 10), 15.0f);
  EXPECT_EQ(game::damage_to_B(game::BlowOnB::Punch, 0), 0.0f);
  EXPECT_EQ(game::damage_to_B(game::BlowOnB::JabCross, -1), 5.0f);
}

TEST(LookatMeB, WrongLimbOrNoAttackCostsNothing) {
  struct Case {
    const char* tag;
    eng::Static<bool>* attack;
  };
  const Case kCases[] = {
      {"ARFC", &scriptManager::isR_punch},   {"ALFC", &scriptManager::isR_punch},
      {"ARHC", &scriptManager::isKick1_A},   {"ARFC", &scriptManager::isKick2_A},
      {"ARHC", &scriptManager::isSuperKick}, {"ARLC", &scriptManager::isFlipKick},
      {"other", &scriptManager::isR_punch},  {"ARHC", nullptr},
      {"ALFC", nullptr},                     {"ARFC", nullptr},
  };
  for (const Case& c : kCases) {
    test::CombatScene ring;
    if (c.attack) *c.attack = true;
    ring.look_b->on_trigger_enter(ring.limb(c.tag));
    // The last kick's damage comes half a second after its contact, so a check made at once would
    // miss a death wrongly scheduled by the isSuperKick row.
    ring.game_seconds(0.6);
    EXPECT_FLOAT_EQ(lookatMe_B::health_B, 100.0f) << c.tag;
    if (c.attack) *c.attack = false;
  }
}

// Hand and foot are separate contacts of one blow and each costs the full 5; the receiver does not
// limit an attack to one hit.
TEST(LookatMeB, JabCrossWithHandAndFootCostsTen) {
  test::CombatScene ring(11);
  scriptManager::isJabCross = true;
  ring.look_b->on_trigger_enter(ring.limb("ARHC"));
  ring.look_b->on_trigger_enter(ring.limb("ARFC"));
  EXPECT_FLOAT_EQ(lookatMe_B::health_B, 90.0f);
}

// A second entry within one reaction costs again and holds the reaction bool for
// its full time from the second entry.
TEST(LookatMeB, SecondEntryCostsAgainAndHoldsFromItself) {
  struct Case {
    const char* blow;
    int scene;
    eng::Static<bool>* attack;
    const char *first, *second;
    // Seconds of game time: gap lies between the two entries, hold is the reaction's full length
    // counted from the second.
    double gap, hold;
    float left;
    const char* reaction;
  };
  const Case kCases[] = {
      {"plain kick, foot then leg", 7, &scriptManager::isKick1_A, "ARFC", "ARLC", 0.05, 0.1, 92, "R_SmashReceive"},
      {"two plain punches", 3, &scriptManager::isR_punch, "ARHC", "ARHC", 0.3, 0.6, 94, "R_PunchReceive"},
  };
  for (const Case& c : kCases) {
    test::CombatScene ring(c.scene);
    *c.attack = true;
    ring.look_b->on_trigger_enter(ring.limb(c.first));
    ring.game_seconds(c.gap);
    ring.look_b->on_trigger_enter(ring.limb(c.second));
    // Both entries cost the scene's full damage: 100 - 4 - 4 = 92 for the kick in scene 7, 100 - 3
    // - 3 = 94 for the punches in scene 3.
    EXPECT_FLOAT_EQ(lookatMe_B::health_B, c.left) << c.blow;
    // Looks 0.04 s before the hold ends, then 0.02 s after. For the punches the first look is 0.3
    // + 0.56 = 0.86 s after the first entry, when a hold of 0.6 s counted from there would be
    // over.
    ring.game_seconds(c.hold - 0.04);
    EXPECT_TRUE(ring.anim_b->get_bool(c.reaction)) << c.blow;
    ring.game_seconds(0.06);
    EXPECT_FALSE(ring.anim_b->get_bool(c.reaction)) << c.blow;
    *c.attack = false;
  }
}

TEST(LookatMeB, PowerPunchIsLogged) {
  test::CombatScene ring;
  scriptManager::iscomboPunch_A = true;
  ring.look_b->on_trigger_enter(ring.limb("ARHC"));
  EXPECT_TRUE(ring.log().contains("combo Punch is being played"));
}

TEST(LookatMeB, LastKickEndsRobotBHalfASecondOfGameTimeLater) {
  for (float scale : {1.0f, 0.45f}) {
    // Scene 1 is outside the fights, yet the last kick ends robot B there too: it does not go by
    // the tiers.
    for (int scene : {3, 12, 1}) {
      test::CombatScene ring(scene);
      ring.engine->clock().set_scale(scale, "test");
      scriptManager::isSuperKick = true;
      ring.look_b->on_trigger_enter(ring.limb("ALFC"));
      EXPECT_TRUE(ring.anim_b->get_bool("bodyHit"));
      // The contact itself costs nothing; it raises the reaction and schedules the end.
      EXPECT_FLOAT_EQ(lookatMe_B::health_B, 100.0f);
      ring.game_seconds(0.48);
      EXPECT_FLOAT_EQ(lookatMe_B::health_B, 100.0f) << "scene " << scene << " at scale " << scale;
      // 0.48 and 0.52 s of game time bracket the half second at either scale.
      ring.game_seconds(0.04);
      EXPECT_EQ(lookatMe_B::health_B, 0.0f) << "scene " << scene << " at scale " << scale;
      scriptManager::isSuperKick = false;
      ring.engine->clock().set_scale(1.0f, "test");
    }
  }
}

TEST(LookatMeB, ScheduledDeathComesEvenAfterLaterBlows) {
  test::CombatScene ring;
  scriptManager::isSuperKick = true;
  ring.look_b->on_trigger_enter(ring.limb("ALFC"));
  // Lowered so that the next contact counts as a jab cross; the death already scheduled goes ahead
  // regardless.
  scriptManager::isSuperKick = false;
  scriptManager::isJabCross = true;
  ring.look_b->on_trigger_enter(ring.limb("ARHC"));
  EXPECT_FLOAT_EQ(lookatMe_B::health_B, 95.0f);
  ring.game_seconds(0.55);
  // Health is set to 0 and not reduced by 100, which would leave -5 after the jab cross.
  EXPECT_EQ(lookatMe_B::health_B, 0.0f);
}

TEST(LookatMeB, OperationsRestartTheReactionsByName) {
  test::CombatScene ring;
  for (const char* op : {"R_punchCO", "comboPunchReceive_B", "SmashReceive", "death_B"})
    ASSERT_EQ(eng::invoke(*ring.look_b, op, {}), "") << op;
  // No frame has run since the calls, so the sequence started by name is still under way, while
  // death_B has already taken effect.
  EXPECT_TRUE(ring.look_b->sequence_running("R_punchCO"));
  EXPECT_EQ(lookatMe_B::health_B, 0.0f);
}

}  // namespace
