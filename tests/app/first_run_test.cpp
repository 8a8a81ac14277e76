// The built game as a newcomer meets it: what it writes into a home of its own and
// nowhere else, what it says without a display, and the one-line refusals of options
// that cannot work together or hold no number.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_home.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNoDesktopHere = 3;  // the binary's status when it cannot open GL here

// Every regular file under `root`, relative to it.
std::set<std::string> files_under(const fs::path& root) {
  std::set<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) out.insert(fs::relative(entry.path(), root).string());
  return out;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// A home of the test's own making, with an empty folder to start the game in.
class OwnHome : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_.path() / "cwd"); }

  // The game's environment: every home folder under dir_, or unset (empty) when
  // `unset` names it.
  std::vector<std::string> env(const std::string& unset = "") const {
    std::vector<std::string> e;
    for (const test::HomeFolder& f : test::kHomeFolders)
      e.push_back(std::string(f.variable) + "=" + (unset == f.variable ? "" : (dir_.path() / f.folder).string()));
    return e;
  }
  test::RunResult run(const std::vector<std::string>& args, const std::string& input,
                      std::vector<std::string> env_vars) const {
    return test::run_ringbots(args, input, env_vars, (dir_.path() / "cwd").string());
  }
  std::set<std::string> written() const {
    std::set<std::string> files = files_under(dir_.path());
    // The GL driver keeps a shader cache of its own in the cache folder.
    std::erase_if(files, [](const std::string& f) { return f.rfind("cache/", 0) == 0; });
    return files;
  }

  test::TempDir dir_;
};

TEST(TestHome, EveryCaseRunsInAFreshHomeOfItsOwn) {
  const char* real_home = getpwuid(getuid()) ? getpwuid(getuid())->pw_dir : nullptr;
  const fs::path temp = fs::temp_directory_path();
  std::set<std::string> seen;
  for (const test::HomeFolder& f : test::kHomeFolders) {
    const char* value = std::getenv(f.variable);
    ASSERT_NE(value, nullptr) << f.variable;
    const std::string v = value;
    EXPECT_EQ(v.rfind(temp.string(), 0), 0u) << f.variable << "=" << v;
    if (real_home) {
      EXPECT_NE(v.rfind(real_home, 0), 0u) << f.variable << "=" << v;
    }
    EXPECT_TRUE(seen.insert(v).second) << f.variable << " shares its folder";
  }
}

TEST_F(OwnHome, TheConsoleWithoutPrefsWritesOnlyItsSaveInTheDataFolder) {
  const auto r = run({"--headless", "--console", "--quiet"}, "scene 3\nframes 5\nset pref.LevelCashPref 5\nquit\n", env());
  ASSERT_EQ(r.status, 0) << r.err;
  // The save and its lock, which keeps a second copy of the game from writing beside it.
  EXPECT_EQ(written(), (std::set<std::string>{"data/ringbots/prefs.sqlite3", "data/ringbots/prefs.sqlite3.lock"}));
}

TEST_F(OwnHome, WithoutADataFolderTheSaveGoesUnderTheHome) {
  const auto r = run({"--headless", "--console", "--quiet"}, "set pref.UOR 1\nquit\n", env("XDG_DATA_HOME"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(written(), (std::set<std::string>{"home/.local/share/ringbots/prefs.sqlite3",
                                              "home/.local/share/ringbots/prefs.sqlite3.lock"}));
}

TEST_F(OwnHome, TheHeadlessCampaignWritesNothingAtAll) {
  const auto r = run({"--headless", "--autoplay", "--rounds", "1", "--quiet"}, "", env());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(written(), std::set<std::string>{});
}

// The windowed game on SDL's offscreen driver: its save, and its debug log in the
// state folder instead of the terminal.
TEST_F(OwnHome, TheWindowedGameLogsToItsStateFolderNotTheTerminal) {
#ifndef RINGBOTS_HAS_DESKTOP
  GTEST_SKIP() << "this build has no desktop front end";
#endif
  std::vector<std::string> e = env();
  // Any display name will do: the offscreen driver opens the window.
  for (const char* extra : {"DISPLAY=:ringbots-test", "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"})
    e.push_back(extra);
  // See screenshot_test.cpp: the leak checker trips over the GL driver's unloaded modules.
  const char* asan = std::getenv("ASAN_OPTIONS");
  e.push_back(std::string("ASAN_OPTIONS=") + (asan ? asan + std::string(":") : "") + "detect_leaks=0");
  const auto r = run({"--frames", "20"}, "", e);
  if (r.status == kNoDesktopHere) GTEST_SKIP() << "no GL ES 3.0 context on this machine";
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(written(), (std::set<std::string>{"data/ringbots/prefs.sqlite3", "data/ringbots/prefs.sqlite3.lock",
                                              "state/ringbots/log.txt"}));
  const std::string log = (dir_.path() / "state/ringbots/log.txt").string();
  EXPECT_EQ(r.out, "ringbots: debug log in " + log + "\n");
  std::ifstream in(log);
  std::string first;
  ASSERT_TRUE(std::getline(in, first)) << "the log is empty";
  // The loop says how it keeps its pace: by the swap, or by the clock at the refresh rate.
  EXPECT_EQ(first.rfind("frames: paced ", 0), 0u) << first;
  EXPECT_EQ(r.err.find(first), std::string::npos) << "log lines reached the terminal: " << r.err;
}

TEST_F(OwnHome, WithoutADisplayTheGameSaysItPlaysHeadlessAndEndsWithASummary) {
  std::vector<std::string> e = env();
  e.push_back("DISPLAY=");
  e.push_back("WAYLAND_DISPLAY=");
  const auto r = run({"--rounds", "1", "--quiet"}, "", e);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_EQ(lines.size(), 3u) << r.out;
  EXPECT_EQ(lines[0], "No display here: the autoplay bot plays the campaign headless (ringbots --help for the options)");
  EXPECT_EQ(lines[1].rfind("round 1 (scene 3): ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("autoplay: 1 round played, ", 0), 0u) << lines[2];
}

// A player who only ran the game sees the round lines and the summary; the debug
// lines reach the terminal with --verbose only.
TEST_F(OwnHome, WithoutADisplayDebugLinesWaitForVerbose) {
  std::vector<std::string> e = env();
  e.push_back("DISPLAY=");
  e.push_back("WAYLAND_DISPLAY=");
  const auto plain = run({"--rounds", "1"}, "", e);
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(plain.err, "");
  EXPECT_EQ(lines_of(plain.out).size(), 3u) << plain.out;
  const auto verbose = run({"--rounds", "1", "--verbose"}, "", e);
  ASSERT_EQ(verbose.status, 0) << verbose.err;
  EXPECT_NE(verbose.err.find("PlayerCash"), std::string::npos) << verbose.err;  // the win's debug line
  EXPECT_EQ(lines_of(verbose.out), lines_of(plain.out));
}

struct Refusal {
  const char* name;
  std::vector<std::string> args;
  const char* says;
};

class OptionRefusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(OptionRefusals, OneLineThatSaysWhatIsWrongAndStatusTwo) {
  const Refusal& c = GetParam();
  const auto r = test::run_ringbots(c.args, "quit\n");
  EXPECT_EQ(r.status, 2) << r.out << r.err;
  EXPECT_EQ(r.out, "");
  ASSERT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(r.err.rfind("error: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Newcomer, OptionRefusals,
    ::testing::Values(
        Refusal{"SceneNotANumber", {"--scene", "abc"}, "--scene: abc is not a number (0 to 14)"},
        Refusal{"SceneTooHigh", {"--scene", "15"}, "--scene: 15 is out of range (0 to 14)"},
        Refusal{"FromBelowTheFights", {"--headless", "--autoplay", "--from", "2"}, "--from: 2 is out of range (3 to 12)"},
        Refusal{"SeedNegative", {"--headless", "--console", "--seed", "-1"}, "--seed: -1 is out of range"},
        Refusal{"SeedPastSixtyFourBits",
                {"--headless", "--console", "--seed", "18446744073709551616"},
                "out of range (0 to 18446744073709551615)"},
        Refusal{"SeedNotANumber", {"--headless", "--console", "--seed", "x"}, "--seed: x is not a number"},
        Refusal{"RoundsZero", {"--headless", "--autoplay", "--rounds", "0"}, "--rounds: 0 is out of range"},
        Refusal{"AutoplayWithoutHeadless", {"--autoplay"}, "--autoplay requires --headless"},
        Refusal{"ConsoleWithoutHeadless", {"--console"}, "--console requires --headless"},
        Refusal{"ConsoleAndAutoplay", {"--headless", "--autoplay", "--console"}, "excludes"},
        Refusal{"MonkeyAndAutoplay", {"--headless", "--autoplay", "--monkey", "5"}, "excludes"},
        Refusal{"UnknownOption", {"--bogus"}, "--bogus"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, TheLargestSeedIsTaken) {
  const auto r = test::run_ringbots({"--headless", "--console", "--quiet", "--seed", "18446744073709551615"},
                                    "get scene.active\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "-1\n");
}

}  // namespace
