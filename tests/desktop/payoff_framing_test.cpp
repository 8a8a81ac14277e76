// The moments that pay off are seen. Robot A throws every one of its moves in round 1
// and finishes with the last kick; robot B lands each of its attacks in round 10 on a
// robot A that stands, until the defeat. At every blow's contact frame both robots
// are at least a quarter of the picture's height and 90 % seen; 300, 700 and 1100
// frames after each knock-out the winner is 90 % seen, a fifth of the height tall and
// less than a tenth under the card, the fight's controls gone. (The surprise uppercut
// costs nothing: its contact is the one robot B's unscored contacts count.) Each
// fight is planned in this
// process (the contact frames found as it goes), then shot once by the binary with
// the same commands (--coverage-at). Skipped where no offscreen GL ES 3.0 context can
// be had.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game/fight/fight_state.h"
#include "tests/desktop/fight_plan.h"

namespace {

constexpr int kAfterKnockOut[] = {300, 700, 1100};
// What a contact frame shows of each robot at least.
constexpr float kContactTall = 0.25f;
constexpr float kContactSeen = 0.9f;

using fight_plan::Contact;
using fight_plan::Plan;
using fight_plan::Seen;
using game::FightState;

void check(const Plan& plan, int scene, const std::set<std::string>& moves, bool robot_A_wins) {
  ASSERT_GT(plan.ended_at(), 0) << "the round never ended";
  std::vector<int> at;
  std::set<std::string> landed;
  for (const Contact& c : plan.contacts()) {
    if (c.frame > plan.ended_at()) continue;
    at.push_back(c.frame);
    landed.insert(c.move);
  }
  for (const std::string& m : moves) EXPECT_TRUE(landed.count(m)) << m << " never landed";
  for (int after : kAfterKnockOut) at.push_back(plan.ended_at() + after);
  bool skipped = false;
  const auto seen = fight_plan::shoot(plan, scene, at, skipped);
  if (skipped) GTEST_SKIP() << "no offscreen GL ES 3.0 context on this machine";
  for (const Contact& c : plan.contacts()) {
    if (c.frame > plan.ended_at()) continue;
    ASSERT_TRUE(seen.count(c.frame)) << "no measure at frame " << c.frame;
    for (const char* robot : {"Robo_A", "Robo_B"}) {
      const Seen& s = seen.at(c.frame).at(robot);
      std::printf("  %-18s frame %5d %s visible %.3f height %.3f\n", c.move.c_str(), c.frame, robot, s.visible, s.height);
      EXPECT_GE(s.height, kContactTall) << robot << " at the contact of " << c.move << ", frame " << c.frame;
      EXPECT_GE(s.visible, kContactSeen) << robot << " at the contact of " << c.move << ", frame " << c.frame;
    }
  }
  EXPECT_EQ(plan.shown_controls(), std::vector<std::string>{}) << "controls left on screen after the knock-out";
  const char* winner = robot_A_wins ? "Robo_A" : "Robo_B";
  for (int after : kAfterKnockOut) {
    const int f = plan.ended_at() + after;
    ASSERT_TRUE(seen.count(f)) << "no measure at frame " << f;
    const Seen& s = seen.at(f).at(winner);
    EXPECT_GE(s.visible, 0.9f) << winner << ", " << after << " frames after the knock-out";
    EXPECT_GE(s.height, 0.2f) << winner << ", " << after << " frames after the knock-out";
    EXPECT_LT(s.covered, 0.1f) << winner << ", " << after << " frames after the knock-out";
  }
}

TEST(PayoffFraming, EveryMoveOfRobotAAndTheKnockOut) {
  Plan p(3);
  for (const char* charge : {"SuperPunches", "SuperKicks", "FlipKicks", "LegSweeps"})
    p.run(std::string("set pref.") + charge + " 9");
  p.frames(200);
  const auto ready = [&](const char* name) { return [&p, name] { return p.shown_ready(name); }; };
  for (const char* move : {"R_punch", "Kick", "JabCross", "LegSweep", "SurpriseUpperCut"}) {
    if (!p.until(ready(move), 120)) {  // the close moves: a step in brings them
      p.run("press Proceed");
      p.until(ready(move), 120);
      p.run("release Proceed");
    }
    ASSERT_TRUE(p.until(ready(move))) << move << " never offered";
    p.press(move);
  }
  for (const char* move : {"R_punch", "Kick"}) {  // their power moves, POWER held
    ASSERT_TRUE(p.until(ready(move))) << move << " never offered";
    p.run("press Combo");
    p.press(move);
    p.run("release Combo");
  }
  ASSERT_TRUE(p.until([] { return static_cast<bool>(FightState::isClick_enable); }));
  p.run("press Retreat");
  p.frames(60);
  p.run("release Retreat");
  ASSERT_TRUE(p.until(ready("flipKick"))) << "the flip kick never offered";
  p.press("flipKick", 240);
  p.run("set lookatMe_B.health_B 20.5");
  ASSERT_TRUE(p.until(ready("superKick"))) << "the last kick never offered";
  p.run("press superKick");
  ASSERT_TRUE(p.until([&] { return p.ended_at() > 0; }, 900)) << "no knock-out";
  p.frames(kAfterKnockOut[2] + 1);
  // (The plain punch and kick now miss here: robot B stops just beyond their reach.)
  check(p, 3, {"JabCross", "LegSweep_A", "SurpriseUpperCut_A", "comboPunch_A", "Kick2", "flipkick", "SuperKick"},
        true);
}

TEST(PayoffFraming, EveryAttackOfRobotBAndTheDefeat) {
  Plan p(12);
  std::set<std::string> kinds;
  // Robot A stands; once each attack has landed, the next blow is the last.
  ASSERT_TRUE(p.until(
      [&] {
        for (const Contact& c : p.contacts())
          if (!c.on_B) kinds.insert(c.move);
        return kinds.size() >= 2;
      },
      60 * 40))
      << kinds.size() << " kinds of robot B's attacks landed";
  p.run("set scriptManager.health_A 1");
  ASSERT_TRUE(p.until([&] { return p.ended_at() > 0; }, 60 * 20)) << "no defeat";
  p.frames(kAfterKnockOut[2] + 1);
  check(p, 12, {}, false);
}

}  // namespace
