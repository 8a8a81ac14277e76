// The whole game on a machine that works against its save: a full disk, side files in
// the way, a lock that cannot be taken, values that are no 32-bit integers, the save
// deleted while the game runs, no home folder. A sound save is never moved aside or
// changed, and nothing is written without the lock.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/file_text.h"
#include "tests/support/live_program.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

int moved_aside(const test::TempDir& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir.path())) n += e.path().string().find(".broken-") != std::string::npos;
  return n;
}

test::RunResult console(const std::string& save, const std::string& input) {
  return test::run_ringbots({"--headless", "--console", "--quiet", "--prefs", save}, input);
}

void sql(const std::string& path, const std::string& statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A sound save the game cannot use now plays from what it holds and stays exactly as
// it was: no copy moved aside, no byte changed.
TEST(SaveFaults, ASoundSaveThatCannotBeUsedNowIsReadAndLeftAsItIs) {
  struct Case {
    const char* what;
    void (*prepare)(const std::string& save);
    bool full_disk;  // run with file writes capped below the size of SQLite's shared-memory file
  };
  const Case cases[] = {
      {"a full disk", [](const std::string&) {}, true},
      {"the -wal a dangling link", [](const std::string& s) { fs::create_symlink(s + ".elsewhere", s + "-wal"); }, false},
      {"the -shm a dangling link", [](const std::string& s) { fs::create_symlink(s + ".elsewhere", s + "-shm"); }, false},
      {"the -wal a folder", [](const std::string& s) { fs::create_directory(s + "-wal"); }, false},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const std::string save = dir.file("prefs.sqlite3");
    ASSERT_EQ(console(save, "set pref.LevelCashPref 950\n").status, 0);
    c.prepare(save);
    const std::string before = test::bytes_of(save);
    const std::string input = "get pref.LevelCashPref\nset pref.LevelCashPref 1000\nquit\n";
    const test::RunResult r =
        c.full_disk ? test::run_program({"/bin/bash", "-c", "trap '' XFSZ; ulimit -f 20; exec \"$0\" \"$@\"", RINGBOTS_BINARY,
                                         "--headless", "--console", "--quiet", "--prefs", save},
                                        input)
                    : console(save, input);
    EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
    EXPECT_EQ(r.out, "950\nok\nok\n") << c.what << ": " << r.err;
    EXPECT_EQ(test::occurrences(r.err, "playing on from what it holds, without saving"), 1) << c.what << ": " << r.err;
    EXPECT_EQ(moved_aside(dir), 0) << c.what;
    EXPECT_EQ(test::bytes_of(save), before) << c.what;
  }
}

// No lock, no writes: whatever keeps the lock from being taken, the game plays on
// and the save keeps what it held.
TEST(SaveFaults, NoLockMeansNoWrites) {
  struct Case {
    const char* what;
    void (*prepare)(const std::string& lock);
  };
  const Case cases[] = {
      {"a dangling link", [](const std::string& l) { fs::create_symlink(l + ".elsewhere", l); }},
      {"a pipe", [](const std::string& l) { mkfifo(l.c_str(), 0600); }},
      {"a folder", [](const std::string& l) { fs::create_directory(l); }},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const std::string save = dir.file("prefs.sqlite3");
    ASSERT_EQ(console(save, "set pref.LevelCashPref 2850\n").status, 0);
    fs::remove(save + ".lock");
    c.prepare(save + ".lock");
    const test::RunResult r = console(save, "get pref.LevelCashPref\nset pref.LevelCashPref 1900\nquit\n");
    EXPECT_EQ(r.status, 0) << c.what;
    EXPECT_EQ(r.out, "2850\nok\nok\n") << c.what;
    EXPECT_EQ(test::occurrences(r.err, "cannot be written without its lock"), 1) << c.what << ": " << r.err;
    EXPECT_FALSE(fs::exists(save + ".lock.elsewhere")) << c.what << ": the link was followed";
    fs::remove_all(save + ".lock");
    EXPECT_EQ(console(save, "get pref.LevelCashPref\n").out, "2850\n") << c.what;
  }
}

// A stored value is read whole: anything that is no 32-bit integer reads as 0, said
// once, never wrapped or cut to a number it never was.
TEST(SaveFaults, StoredValuesThatAreNo32BitIntegersReadAsZeroWithOneLine) {
  const struct {
    const char* stored;
    const char* reads;
  } cases[] = {
      {"950", "950"},       {"2147483647", "2147483647"}, {"-2147483648", "-2147483648"}, {"2147483648", "0"},
      {"-2147483649", "0"}, {"1e10", "0"},                {"'950abc'", "0"},              {"1.5", "0"},
      {"X'00'", "0"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    const std::string save = dir.file("prefs.sqlite3");
    ASSERT_EQ(console(save, "set pref.UOR 2\n").status, 0);
    sql(save, std::string("INSERT INTO prefs VALUES('LevelCashPref', ") + c.stored + ")");
    const test::RunResult r = console(save, "get pref.LevelCashPref\nget pref.UOR\n");
    EXPECT_EQ(r.out, std::string(c.reads) + "\n2\n") << c.stored;
    const bool bad = std::string(c.reads) == "0";
    EXPECT_EQ(test::occurrences(r.err, "LevelCashPref ("), bad ? 1 : 0) << c.stored << ": " << r.err;
    EXPECT_EQ(test::occurrences(r.err, "\n"), bad ? 1 : 0) << c.stored << ": " << r.err;
  }
}

// Deleted while the game runs: the next write makes it again with everything the game
// holds, and the player is told once.
TEST(SaveFaults, ASaveDeletedWhileTheGameRunsIsMadeAgainWithAllProgress) {
  test::TempDir dir;
  const std::string save = dir.file("saves/prefs.sqlite3");
  test::LiveRingbots game({"--headless", "--console", "--quiet", "--prefs", save});
  ASSERT_EQ(game.ask("set pref.LevelCashPref 2850"), "ok");
  ASSERT_EQ(game.ask("set pref.UOR 3"), "ok");
  fs::remove_all(dir.file("saves"));
  ASSERT_EQ(game.ask("set pref.LevelCashPref 1900"), "ok");
  ASSERT_EQ(game.ask("set pref.ActiveSW 1"), "ok");
  EXPECT_EQ(game.finish(), 0);
  EXPECT_EQ(test::occurrences(game.err(), "made again there with all the progress"), 1) << game.err();
  EXPECT_EQ(console(save, "get pref.LevelCashPref\nget pref.UOR\nget pref.ActiveSW\n").out, "1900\n3\n1\n");
}

// Without a usable HOME or XDG folder the save goes to the account's home, never
// under the folder the game was started from; new folders are the owner's only.
TEST(SaveFaults, RelativeXdgFoldersAreIgnoredAndNewFoldersArePrivate) {
  test::TempDir dir;
  fs::create_directories(dir.file("started-here"));
  fs::create_directories(dir.file("home"));
  const test::RunResult r =
      test::run_program({"/usr/bin/env", "XDG_DATA_HOME=relative/data", "HOME=" + dir.file("home"), RINGBOTS_BINARY,
                         "--headless", "--console", "--quiet"},
                        "set pref.UOR 1\n", {}, dir.file("started-here"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_empty(dir.file("started-here")));
  EXPECT_TRUE(fs::exists(dir.file("home/.local/share/ringbots/prefs.sqlite3")));
  for (const char* folder : {"home/.local", "home/.local/share", "home/.local/share/ringbots"})
    EXPECT_EQ(fs::status(dir.file(folder)).permissions() & fs::perms::all, fs::perms::owner_all) << folder;

  // No HOME at all: the account's own home folder, and the game says which.
  const test::RunResult no_home = test::run_program(
      {"/usr/bin/env", "-u", "HOME", "XDG_DATA_HOME=" + dir.file("data"), RINGBOTS_BINARY, "--headless", "--console"},
      "get pref.UOR\n", {}, dir.file("started-here"));
  EXPECT_EQ(no_home.out, "0\n");
  EXPECT_TRUE(fs::exists(dir.file("data/ringbots/prefs.sqlite3")));
  EXPECT_TRUE(fs::is_empty(dir.file("started-here")));
}

}  // namespace
