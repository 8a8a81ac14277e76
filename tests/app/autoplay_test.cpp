// The autoplay bot: its round line, a first round won from a fresh store, a locked
// opponent paid for, a passive robot A beaten in the last round, and the command line.
#include <gtest/gtest.h>

#include <sstream>

#include "app/autoplay.h"
#include "game/fight/scriptManager.h"
#include "tests/support/fixture.h"
#include "tests/support/run_binary.h"

namespace {

TEST(Autoplay, RoundLineNamesEverything) {
  app::RoundResult r;
  r.round = 2;
  r.scene = 4;
  r.win = true;
  r.health_A = 82.5f;
  r.health_B = 0.0f;
  r.award = 1650;
  r.balance = 2650;
  r.game_time = 41.25;
  EXPECT_EQ(app::round_line(r),
            "round 2 (scene 4): win health_A=82.5 health_B=0 award=1650 balance=2650 game_time=41.25s");
  r.win = false;
  r.timed_out = true;
  r.award = 0;
  r.game_time = 300.0;
  EXPECT_EQ(app::round_line(r),
            "round 2 (scene 4): defeat health_A=82.5 health_B=0 award=0 balance=2650 game_time=300s"
            " (no outcome after 300 s of game time)");
}

TEST(Autoplay, WinsTheFirstRoundFromAFreshStore) {
  auto engine = test::game_engine();
  std::ostringstream out;
  app::AutoplayPlan plan;
  plan.rounds = 1;
  const auto results = app::autoplay(*engine, plan, out);
  ASSERT_EQ(results.size(), 1u) << out.str();
  EXPECT_TRUE(results[0].win) << out.str();
  EXPECT_LT(results[0].game_time, 120.0) << out.str();
  EXPECT_GT(results[0].award, 0);
  EXPECT_EQ(results[0].balance, results[0].award);
  EXPECT_EQ(engine->prefs().get_int("UOR"), 1);
}

// SW's first round opens under its unlock panel: the bot watches videos up to the
// price, buys SW, and only then fights.
TEST(Autoplay, PaysForALockedOpponentBeforeFighting) {
  auto engine = test::game_engine();
  engine->prefs().set_int("LevelCashPref", 5450);
  std::ostringstream out;
  app::AutoplayPlan plan;
  plan.from_scene = 6;
  plan.rounds = 1;
  const auto results = app::autoplay(*engine, plan, out);
  ASSERT_EQ(results.size(), 1u) << out.str();
  EXPECT_TRUE(results[0].win) << out.str();
  EXPECT_EQ(engine->prefs().get_int("ActiveSW"), 1);
  EXPECT_EQ(results[0].balance, 50 + results[0].award);  // 5450, six videos of 100, less 6000
}

TEST(Autoplay, PassiveRobotALosesTheLastRound) {
  auto engine = test::game_engine();
  std::ostringstream out;
  app::AutoplayPlan plan;
  plan.from_scene = 12;
  plan.rounds = 1;
  plan.passive = true;
  const auto results = app::autoplay(*engine, plan, out);
  ASSERT_EQ(results.size(), 1u) << out.str();
  EXPECT_FALSE(results[0].win) << out.str();
  EXPECT_FALSE(results[0].timed_out) << out.str();
  EXPECT_LE(results[0].health_A, 0.0f);
  EXPECT_EQ(results[0].award, 0);
}

TEST(CommandLine, AutoplayPrintsOneLinePerRoundAndExitsZero) {
  auto r = test::run_ringbots({"--headless", "--autoplay", "--rounds", "2", "--quiet", "--seed", "3"});
  EXPECT_EQ(r.status, 0) << r.err;
  auto well_formed = [](const std::string& l, int round) {
    const std::string head = "round " + std::to_string(round) + " (scene ";
    if (l.rfind(head, 0) != 0) return false;
    const bool outcome = l.find("): win health_A=") != std::string::npos ||
                         l.find("): defeat health_A=") != std::string::npos;
    std::size_t at = 0;
    for (const char* field : {" health_B=", " award=", " balance=", " game_time="}) {
      at = l.find(field, at);
      if (at == std::string::npos) return false;
    }
    return outcome && l.find("s", at) != std::string::npos;
  };
  std::istringstream lines(r.out);
  int count = 0;
  for (std::string l; std::getline(lines, l);) EXPECT_TRUE(well_formed(l, ++count)) << l;
  EXPECT_EQ(count, 2) << r.out;
}

}  // namespace
