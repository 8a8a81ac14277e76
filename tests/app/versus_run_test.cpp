// A versus set from the command line: the bot plays both robots to the set's end, a
// line per round and the set's summary, and its recording plays back to the same
// lines and hash; a versus round watched again on its card replays to the same hash.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<std::string> lines_of(const std::string& out) {
  std::vector<std::string> all;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) all.push_back(l);
  return all;
}

TEST(VersusRun, BotAgainstBotPlaysTheSetAndReplaysToTheSameHash) {
  test::TempDir dir;
  const test::RecordedRun r = test::record_then_replay(
      {"--headless", "--autoplay", "--versus", "--rounds", "3", "--quiet", "--seed", "3"}, dir.file("v.rec"));
  const test::RunResult& run = r.run;
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> all = lines_of(run.out);
  ASSERT_GE(all.size(), 4u) << run.out;  // two rounds at least, the summary, the hash
  const std::size_t rounds = all.size() - 2;
  ASSERT_LE(rounds, 3u) << run.out;
  for (std::size_t i = 0; i < rounds; ++i) {
    const std::string& l = all[i];
    EXPECT_EQ(l.rfind("round " + std::to_string(i + 1) + " (scene 14): player ", 0), 0u) << l;
    EXPECT_NE(l.find(" wins health_A="), std::string::npos) << l;
    EXPECT_NE(l.find(" score="), std::string::npos) << l;
    EXPECT_EQ(l.find(" award="), std::string::npos) << l;  // a set pays nothing
  }
  EXPECT_EQ(all[rounds].rfind("versus: best of 3, player ", 0), 0u) << all[rounds];
  EXPECT_NE(all[rounds].find(" takes the set 2-"), std::string::npos) << all[rounds];
  EXPECT_EQ(all.back().rfind("hash ", 0), 0u);

  EXPECT_EQ(r.replayed.status, 0) << r.replayed.err;
  EXPECT_EQ(r.replayed.out, run.out);
}

TEST(VersusRun, BadVersusOptionsAreRefusedWithOneLine) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case kCases[] = {
      {{"--versus"}, "--versus requires --autoplay"},
      {{"--headless", "--autoplay", "--versus", "--rounds", "2"}, "--rounds: a versus set is best of 1, 3 or 5, not 2"},
  };
  for (const Case& c : kCases) {
    const test::RunResult r = test::run_ringbots(c.args);
    EXPECT_EQ(r.status, 2) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(VersusRun, ARoundWatchedAgainOnItsCardPlaysBackToTheSameHash) {
  const std::string script =
      "scene 14\nseconds 2\ncall PlayerTwo P2ForwardDown\nseconds 1.4\ncall PlayerTwo P2ForwardUp\nseconds 1\n"
      "call PlayerTwo P2Punch\nseconds 2\nset scriptManager.health_A 0\nseconds 3\nshown DefeatPanel\n"
      "press DefeatWatchReplay\nseconds 2\ntap ReplaySkip\nframes 2\nget Versus.wins_B\nhash\n";
  test::TempDir dir;
  const test::RecordedRun r = test::record_then_replay(
      {"--headless", "--console", "--quiet", "--prefs", dir.file("p.sqlite3")}, dir.file("c.rec"), script);
  ASSERT_EQ(r.run.status, 0) << r.run.err;
  const std::vector<std::string> all = lines_of(r.run.out);
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all[all.size() - 2], "1") << r.run.out;  // the replay counted the round again from its start
  EXPECT_EQ(r.replayed.status, 0) << r.replayed.err;
  EXPECT_EQ(test::last_line(r.replayed.out), "hash " + all.back());
}

}  // namespace
