// The console reads every number before it converts it: no input line reaches
// undefined behaviour, and values set from the console keep a win's award in range.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(ConsoleNumbers, NumbersPastWhatTheyBecomeAreRefusedWithOneLine) {
  const struct {
    const char* line;
    const char* answer;
  } cases[] = {
      {"seconds 1e30", "error: seconds takes a number from 0 to"},
      {"seconds 3.4e38", "error: seconds takes a number from 0 to"},
      {"seconds -1", "error: seconds takes a number from 0 to"},
      {"frames 99999999999", "error: frames takes a whole number"},
      {"frames -5", "error: frame count must be 0 to"},
      {"set time.scale 1e30", "error: time.scale takes a number from 0 to 100"},
      {"tap 1e39 5", "error: tap no object"},  // no point a float holds: read as a widget's name
      {"scene 99999999999", "error: scene takes a scene number"},
      {"set pref.UOR 2147483648", "error: pref values are integers"},
  };
  std::string input, expected;
  for (const auto& c : cases) input += std::string(c.line) + "\n";
  const test::RunResult r = test::run_ringbots({"--headless", "--console", "--quiet"}, input + "quit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  std::size_t at = 0;
  for (const auto& c : cases) {
    const auto nl = r.out.find('\n', at);
    ASSERT_NE(nl, std::string::npos) << c.line << ": " << r.out;
    const std::string answer = r.out.substr(at, nl - at);
    EXPECT_EQ(answer.rfind(c.answer, 0), 0u) << c.line << " answered " << answer;
    at = nl + 1;
  }
}

// A win in a fight whose scene number or health the console set to anything pays an
// award computed in 64 bits and held to the store's range.
TEST(ConsoleNumbers, AWinPaysWithinRangeWhateverTheConsoleSet) {
  const struct {
    const char* scene_no;
    const char* health;
    const char* cash;
  } cases[] = {
      {"3", "65", "650"},
      {"-2111888772", "100", "-2147483648"},
      {"3", "1e30", "2147483647"},
      {"2147483647", "100", "2147483647"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    const std::string input = std::string("scene 3\nframes 1\nset LevelManager.ActiveSceneNo ") + c.scene_no +
                              "\nset scriptManager.health_A " + c.health + "\nset lookatMe_B.health_B 0\nframes 2\n" +
                              "get scriptManager.isWin\nget pref.LevelCashPref\nquit\n";
    const test::RunResult r =
        test::run_ringbots({"--headless", "--console", "--quiet", "--prefs", dir.file("prefs.sqlite3")}, input);
    EXPECT_EQ(r.status, 0) << c.scene_no << " " << c.health << ": " << r.err;
    EXPECT_EQ(r.out, std::string("ok\nok\nok\nok\nok\nok\ntrue\n") + c.cash + "\nok\n") << c.scene_no << " " << c.health;
  }
}

}  // namespace
