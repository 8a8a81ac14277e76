// The autoplay bot: its round line, a first round won from a fresh store, a locked
// opponent paid for, a passive robot A beaten in the last round, and the command line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/autoplay.h"
#include "game/fight/scriptManager.h"
#include "tests/support/fixture.h"
#include "tests/support/run_binary.h"

namespace {

// One result serves both lines, so health_A and balance carry over from the win to the defeat.
// Whole numbers print without a decimal part: 300.0 becomes 300s, while 41.25 keeps its digits.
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
  // A round that timed out is written as a defeat, with the reason added in brackets at the end.
  r.timed_out = true;
  r.award = 0;
  r.game_time = 300.0;
  EXPECT_EQ(app::round_line(r),
            "round 2 (scene 4): defeat health_A=82.5 health_B=0 award=0 balance=2650 game_time=300s"
            " (no outcome after 300 s of game time)");
}

TEST(Autoplay, SummaryCountsTheRoundsWonAndLostAndTheCash) {
  // Only the scene and the outcome are set, since the summary takes its cash from its own
  // argument.
  auto round = [](int scene, bool win) {
    app::RoundResult r;
    r.scene = scene;
    r.win = win;
    return r;
  };
  // Round 2 was played twice and counts as two of the three rounds. Scene 4 is round 2, as scene
  // 12 is round 10 below.
  EXPECT_EQ(app::summary_line({round(3, true), round(4, false), round(4, true)}, 2400),
            "autoplay: 3 rounds played, 2 won, 1 lost, up to round 2; cash 2400$");
  // A single round is written "1 round", without the plural s.
  EXPECT_EQ(app::summary_line({round(12, true)}, 10000), "autoplay: 1 round played, 1 won, 0 lost, up to round 10; cash 10000$");
  // With no results there is no furthest round, so that part of the line is left out.
  EXPECT_EQ(app::summary_line({}, 0), "autoplay: 0 rounds played, 0 won, 0 lost; cash 0$");
}

TEST(Autoplay, WinsTheFirstRoundFromAFreshStore) {
  auto engine = test::game_engine();
  std::ostringstream out;
  app::AutoplayPlan plan;
  plan.rounds = 1;
  const auto results = app::autoplay(*engine, plan, out);
  // An assertion that stops the test, because the lines below index results[0].
  ASSERT_EQ(results.size(), 1u) << out.str();
  EXPECT_TRUE(results[0].win) << out.str();
  EXPECT_LT(results[0].game_time, 120.0) << out.str();
  EXPECT_GT(results[0].award, 0);
  // The balance equals the award only because a fresh store starts with no cash.
  EXPECT_EQ(results[0].balance, results[0].award);
  EXPECT_EQ(engine->prefs().get_int("UOR"), 1);
}

// SW's first round opens under its unlock panel: the bot watches videos up to the
// price, buys SW, and only then fights.
TEST(Autoplay, PaysForALockedOpponentBeforeFighting) {
  auto engine = test::game_engine();
  // Five videos would reach 5950, still 50 short of the price; the sixth makes 6050 and leaves 50
  // after buying.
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
  // Shows that the defeat came from the fight itself and not from the time limit, which would also
  // leave win false.
  EXPECT_FALSE(results[0].timed_out) << out.str();
  EXPECT_LE(results[0].health_A, 0.0f);
  EXPECT_EQ(results[0].award, 0);
}

TEST(CommandLine, AutoplayPrintsOneLinePerRoundThenItsSummaryAndExitsZero) {
  // The seed makes the run repeatable, yet the test checks the form of the lines and not who wins.
  auto r = test::run_ringbots({"--headless", "--autoplay", "--rounds", "2", "--quiet", "--seed", "3"});
  EXPECT_EQ(r.status, 0) << r.err;
  // Accepts a win or a defeat, but wants the given round number at the very start of the line.
  auto well_formed = [](const std::string& l, int round) {
    const std::string head = "round " + std::to_string(round) + " (scene ";
    if (l.rfind(head, 0) != 0) return false;
    const bool outcome = l.find("): win health_A=") != std::string::npos ||
                         l.find("): defeat health_A=") != std::string::npos;
    std::size_t at = 0;
    // Each search starts where the previous field was found, so the fields must come in this order
    // as well as be present.
    for (const char* field : {" health_B=", " award=", " balance=", " game_time="}) {
      at = l.find(field, at);
      if (at == std::string::npos) return false;
    }
    return outcome && l.find("s", at) != std::string::npos;
  };
  std::istringstream lines(r.out);
  std::vector<std::string> all;
  for (std::string l; std::getline(lines, l);) all.push_back(l);
  // Two round lines and the summary; any further output on stdout would fail here.
  ASSERT_EQ(all.size(), 3u) << r.out;
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(well_formed(all[static_cast<std::size_t>(i)], i + 1)) << all[i];
  EXPECT_EQ(all[2].rfind("autoplay: 2 rounds played, ", 0), 0u) << all[2];
  EXPECT_NE(all[2].find("; cash "), std::string::npos) << all[2];
}

}  // namespace
