// The console's own guide: `help` lists every command it knows and only those,
// `objects` the active scene's named objects with what a newcomer needs to press them,
// and --script prints every answer as the console does.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "app/console_help.h"
#include "tests/support/fixture.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kNoDesktopHere = 3;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

TEST(ConsoleHelp, ListsEveryCommandOnceAndEndsWithEnd) {
  auto e = test::game_engine();
  app::Console console(*e);
  const std::vector<std::string> lines = lines_of(console.run("help"));
  ASSERT_EQ(lines.size(), app::console_commands().size() + 1);
  EXPECT_EQ(lines.back(), "end");
  for (std::size_t i = 0; i < app::console_commands().size(); ++i) {
    const std::string usage = app::console_commands()[i].usage;
    EXPECT_EQ(lines[i].rfind(usage + "  ", 0), 0u) << lines[i];
  }
}

// The table and the commands the console runs never drift apart.
TEST(ConsoleHelp, EveryListedCommandIsOneTheConsoleKnows) {
  auto e = test::game_engine();
  e->load_now(3);
  app::Console console(*e);
  for (const app::CommandHelp& c : app::console_commands()) {
    const std::string usage = c.usage;
    const std::string word = usage.substr(0, usage.find(' '));
    if (word == "quit") continue;
    EXPECT_NE(console.run(word).rfind("error: unknown command", 0), 0u) << word;
  }
  EXPECT_EQ(console.run("hepl"), "error: unknown command hepl");
}

TEST(ConsoleObjects, TheFightControlsByNameWithKeysAndBindings) {
  auto e = test::game_engine();
  app::Console console(*e);
  ASSERT_EQ(console.run("scene 3"), "ok");
  ASSERT_EQ(console.run("frames 2"), "ok");
  const std::vector<std::string> lines = lines_of(console.run("objects"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "end");
  auto line_of = [&](const std::string& name) {
    for (const std::string& l : lines)
      if (l.rfind(name + ": ", 0) == 0) return l;
    return std::string("(no line for " + name + ")");
  };
  EXPECT_EQ(line_of("R_punch"),
            "R_punch: Button, shown, key J, press scriptManager.OnRightPunch, release scriptManager.OnRightPunchUp");
  EXPECT_EQ(line_of("Combo"),
            "Combo: Button, shown, key Shift, press scriptManager.PowerButtonDown, release scriptManager.PowerButtonUp");
  EXPECT_EQ(line_of("btn"), "btn: Button, shown, key C, press scriptManager.Robottocarattack");
  // Offered only near the end of a fight; closed panels are hidden with what they hold.
  EXPECT_EQ(line_of("superKick"), "superKick: Button, hidden, key L, press scriptManager.SuperKickDown");
  EXPECT_EQ(line_of("WinNext"), "WinNext: Button, hidden, key Enter, press LevelManager.nextLevel");
  EXPECT_EQ(line_of("LevelNo"), "LevelNo: Text, shown");
  EXPECT_EQ(line_of("Robo_A").rfind("Robo_A: ", 0), 0u);
  EXPECT_NE(line_of("Robo_A").find("Animator"), std::string::npos) << line_of("Robo_A");
  // Every line is one object: as many as `shown` can be asked about.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string name = lines[i].substr(0, lines[i].find(": "));
    EXPECT_EQ(console.run("shown " + name), lines[i].find(", shown") != std::string::npos ? "true" : "false")
        << lines[i];
  }
}

// A binding's argument is shown too: HOME in the selection scene loads scene 0.
TEST(ConsoleObjects, BindingArgumentsAreListed) {
  auto e = test::game_engine();
  app::Console console(*e);
  ASSERT_EQ(console.run("scene 1"), "ok");
  const std::string all = console.run("objects");
  EXPECT_NE(all.find("\nHomeBtn: Button, shown, key Esc, press SelectionMenu.LoadScene 0\n"), std::string::npos)
      << all;
}

TEST(ScriptOption, PrintsEveryAnswerAsTheConsoleDoes) {
#ifndef RINGBOTS_HAS_DESKTOP
  GTEST_SKIP() << "this build has no desktop front end";
#endif
  test::TempDir dir;
  const std::string script = dir.file("script.txt");
  std::ofstream(script) << "# a comment\nscene 3\n\nget scene.active\nbogus\nlog\n";
  const char* asan = std::getenv("ASAN_OPTIONS");
  const auto r = test::run_ringbots(
      {"--screenshot", dir.file("shot.png"), "--frames", "1", "--script", script, "--quiet"}, "",
      {"SDL_VIDEODRIVER=offscreen",
       std::string("ASAN_OPTIONS=") + (asan ? asan + std::string(":") : "") + "detect_leaks=0"});
  if (r.status == kNoDesktopHere) GTEST_SKIP() << "no offscreen GL ES 3.0 context on this machine";
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_GE(lines.size(), 4u) << r.out;
  EXPECT_EQ(lines[0], "ok");
  EXPECT_EQ(lines[1], "3");
  EXPECT_EQ(lines[2], "error: unknown command bogus");
  EXPECT_EQ(lines.back(), "end");
  EXPECT_NE(r.err.find(script + ":5: error: unknown command bogus"), std::string::npos) << r.err;
}

}  // namespace
