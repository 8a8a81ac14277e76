// The whole game on a save that is busy or that is no save of ours: a win made while
// another program holds the file reaches the file once it is free; a second copy of
// the game on one save writes nothing; what is not a save is refused and left alone;
// the warning that progress is not saved is never hidden.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "tests/support/file_text.h"
#include "tests/support/live_program.h"
#include "tests/support/other_program.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test::OtherProgram;

const char* const kKeys[] = {"LevelCashPref", "ActiveSW", "ActiveMirage", "UOR",  "USWR", "UMR",
                             "FlipKicks",     "LegSweeps", "SuperPunches", "SuperKicks", "once", "Once"};

TEST(SaveInUse, AWinWhileAnotherProgramHoldsTheSaveReachesTheFileWhenItIsFree) {
  test::TempDir dir;
  const std::string save = dir.file("lk.sqlite3");
  ASSERT_EQ(test::run_ringbots({"--headless", "--console", "--quiet", "--prefs", save}, "set pref.LevelCashPref 950\n").status, 0);

  OtherProgram other(save);
  ASSERT_TRUE(other.lock());
  test::LiveRingbots game({"--headless", "--console", "--quiet", "--prefs", save});
  EXPECT_EQ(game.ask("get pref.LevelCashPref"), "950");
  EXPECT_EQ(game.ask("scene 4"), "ok");
  EXPECT_EQ(game.ask("frames 2"), "ok");
  EXPECT_EQ(game.ask("set lookatMe_B.health_B 0"), "ok");
  EXPECT_EQ(game.ask("frames 1"), "ok");
  EXPECT_EQ(game.ask("shown WinPanel"), "true");
  // Far longer than any wait of the store, in frames: a frame never waits for the file.
  EXPECT_EQ(game.ask("seconds 20"), "ok");
  std::map<std::string, std::string> reported;
  for (const char* key : kKeys) reported[key] = game.ask(std::string("get pref.") + key);
  EXPECT_EQ(reported["LevelCashPref"], "2950");  // 950 and the full-health award of round 2
  EXPECT_EQ(reported["UOR"], "2");
  EXPECT_EQ(other.value("LevelCashPref"), 950) << "nothing written through the other program's lock";
  EXPECT_EQ(test::occurrences(game.err(), "progress is not saved yet (database is locked)"), 1) << game.err();
  EXPECT_EQ(test::occurrences(game.err(), "all progress is saved"), 0) << game.err();

  other.release();
  EXPECT_EQ(game.ask("frames 1"), "ok");
  EXPECT_EQ(test::occurrences(game.err(), "all progress is saved"), 1) << game.err();
  for (const char* key : kKeys) EXPECT_EQ(std::to_string(other.value(key)), reported[key]) << key;
  EXPECT_EQ(game.ask("quit"), "ok");
  EXPECT_EQ(game.finish(), 0);
  EXPECT_EQ(test::occurrences(game.err(), "progress is not saved yet"), 1) << game.err();
  EXPECT_EQ(test::occurrences(game.err(), "all progress is saved"), 1) << game.err();

  auto next = test::run_ringbots({"--headless", "--console", "--quiet", "--prefs", save}, "get pref.LevelCashPref\n");
  EXPECT_EQ(next.out, "2950\n");
}

TEST(SaveInUse, ASecondCopySaysSoAndWritesNothingAndAKilledFirstLeavesNoLock) {
  test::TempDir dir;
  const std::string save = dir.file("prefs.sqlite3");
  test::LiveRingbots first({"--headless", "--console", "--quiet", "--prefs", save});
  EXPECT_EQ(first.ask("set pref.LevelCashPref 950"), "ok");
  EXPECT_EQ(first.ask("set pref.UOR 1"), "ok");
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir.path())) files[e.path().string()] = test::bytes_of(e.path().string());

  auto second = test::run_ringbots({"--headless", "--console", "--quiet", "--prefs", save},
                                   "get pref.LevelCashPref\nset pref.LevelCashPref 1\nset pref.USWR 4\nquit\n");
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.out, "950\nok\nok\nok\n");  // it shows the save and plays on
  EXPECT_EQ(test::occurrences(second.err, "is in use by another copy of RingBots"), 1) << second.err;
  EXPECT_EQ(test::occurrences(second.err, "\n"), 1) << second.err;
  // Reading marks its place in SQLite's shared index (-shm), as every reader must;
  // the save and its journal stay as the first copy left them.
  for (const auto& [path, bytes] : files)
    if (!path.ends_with("-shm")) {
      EXPECT_TRUE(test::bytes_of(path) == bytes) << path << " was written";
    }
  EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator())),
            files.size());

  first.kill_now();
  auto next = test::run_ringbots({"--headless", "--console", "--quiet", "--prefs", save},
                                 "get pref.LevelCashPref\nget pref.USWR\nset pref.USWR 2\nquit\n");
  EXPECT_EQ(next.status, 0);
  EXPECT_EQ(next.out, "950\n0\nok\nok\n");
  EXPECT_EQ(next.err, "");
  EXPECT_EQ(test::run_ringbots({"--headless", "--console", "--quiet", "--prefs", save}, "get pref.USWR\n").out, "2\n");
}

// Refused from the command line: one line, status 2, and the thing as it was.
TEST(CommandLine, APathThatIsNoSaveIsRefusedAndLeftAsItIs) {
  test::TempDir dir;
  fs::create_directories(dir.file("folder/inside"));
  std::ofstream(dir.file("folder/inside/keep.txt")) << "the player's own file";
  ASSERT_EQ(test::run_ringbots({"--headless", "--console", "--quiet", "--prefs", dir.file("real.sqlite3")},
                               "set pref.UOR 2\n")
                .status,
            0);
  fs::create_symlink(dir.file("real.sqlite3"), dir.file("link.sqlite3"));
  {
    sqlite3* db = nullptr;
    sqlite3_open(dir.file("notes.db").c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE notes(body TEXT); INSERT INTO notes VALUES('buy milk');", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  std::map<std::string, std::string> before;
  for (const auto& e : fs::recursive_directory_iterator(dir.path()))
    before[e.path().string()] = e.is_symlink() ? "link" : e.is_directory() ? "folder" : test::bytes_of(e.path().string());

  const std::vector<std::string> modes[] = {{"--headless", "--autoplay", "--rounds", "1"}, {"--headless", "--console"}};
  for (const std::string& path : {dir.file("folder"), dir.file("link.sqlite3"), dir.file("notes.db"), std::string("/dev/null"),
                                  std::string("")}) {
    for (const auto& mode : modes) {
      std::vector<std::string> args = mode;
      for (const char* a : {"--quiet", "--prefs"}) args.emplace_back(a);
      args.push_back(path);
      auto r = test::run_ringbots(args, "set pref.UOR 3\nquit\n");
      EXPECT_EQ(r.status, 2) << path << " " << mode[1];
      EXPECT_EQ(r.out, "") << path;
      EXPECT_EQ(r.err.rfind("error: ", 0), 0u) << r.err;
      EXPECT_EQ(test::occurrences(r.err, "\n"), 1) << r.err;
    }
  }
  std::map<std::string, std::string> after;
  for (const auto& e : fs::recursive_directory_iterator(dir.path()))
    after[e.path().string()] = e.is_symlink() ? "link" : e.is_directory() ? "folder" : test::bytes_of(e.path().string());
  EXPECT_EQ(after, before);
}

TEST(CommandLine, QuietNeverHidesThatProgressIsNotSaved) {
  test::TempDir dir;
  std::ofstream(dir.file("a-file")) << "x";
  for (const std::string& path : {std::string("/proc/ringbots/prefs.sqlite3"), dir.file("a-file/prefs.sqlite3")}) {
    auto r = test::run_ringbots({"--headless", "--console", "--quiet", "--prefs", path}, "set pref.UOR 3\nget pref.UOR\n");
    EXPECT_EQ(r.status, 0) << path;
    EXPECT_EQ(r.out, "ok\n3\n") << path;
    EXPECT_EQ(test::occurrences(r.err, "playing on without saving"), 1) << path << ": " << r.err;
  }
}

}  // namespace
