// The SQLite preference store: values across reopening, broken files moved aside, and
// what is not a save of ours left alone.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/prefs/pref_store.h"
#include "engine/services/log.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A save of ours whose tables were changed by hand into something the game cannot write.
std::string reshaped(const test::TempDir& d, const char* statements) {
  // SQLite creates the file when it is absent, so the statements run on an empty database and have
  // to make the tables themselves. The handle is closed before the path goes back, so the store
  // under test meets a file that is not held open.
  sqlite3* db = nullptr;
  sqlite3_open(d.file("prefs.sqlite3").c_str(), &db);
  sqlite3_exec(db, statements, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return d.file("prefs.sqlite3");
}

// Looks at the folder itself, not below it. A side file carried along under a .broken- name would
// count too, so the expected 1 stands for the database file alone.
int count_aside(const test::TempDir& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename().string().find(".broken-") != std::string::npos) ++n;
  return n;
}

TEST(Store, AbsentKeysReadZeroAndWritesSurviveReopening) {
  test::TempDir dir;
  const std::string path = dir.file("saves/prefs.sqlite3");  // the folder is made on demand
  eng::Log log;
  {
    // The inner scope ends the first store before the second opens, so the values read below come
    // from the file and not from the first store's memory.
    auto store = eng::open_sqlite_store(path, log);
    EXPECT_EQ(store->get_int("LevelCashPref"), 0);
    store->set_int("LevelCashPref", 7);
    store->set_int("once", 1);
    store->set_int("Once", -3);
    store->set_ad_record("consent", 1);
  }
  auto again = eng::open_sqlite_store(path, log);
  EXPECT_EQ(again->get_int("LevelCashPref"), 7);
  EXPECT_EQ(again->get_int("once"), 1);
  EXPECT_EQ(again->get_int("Once"), -3);  // keys are case-sensitive
  EXPECT_EQ(again->get_ad_record("consent"), 1);
  EXPECT_EQ(again->get_ad_record("other"), std::nullopt);
  EXPECT_TRUE(log.history().empty());
}

TEST(Store, BrokenFilesAreMovedAsideNotDeleted) {
  struct Case {
    const char* what;
    void (*make)(const std::string& path);
  };
  const Case cases[] = {
      {"random bytes",
       [](const std::string& p) {
         std::ofstream f(p, std::ios::binary);
         // A fixed pattern, the same in each run: 0, then 7919 & 0xff = 239, then 222, so the file
         // does not start with SQLite's header text.
         for (int i = 0; i < 5000; ++i) f.put(static_cast<char>((i * 7919) & 0xff));
       }},
      {"a header and a few bytes",
       [](const std::string& p) {
         {
           eng::Log quiet;
           // The store is a temporary and closes at the end of this statement, before the file is
           // cut.
           eng::open_sqlite_store(p, quiet)->set_int("UOR", 2);
         }
         // SQLite's file header takes 100 bytes, so the header stays whole and six bytes follow
         // it.
         fs::resize_file(p, 106);
       }},
      {"truncated store",
       [](const std::string& p) {
         {
           eng::Log quiet;
           auto s = eng::open_sqlite_store(p, quiet);
           for (int i = 0; i < 200; ++i) s->set_int("key" + std::to_string(i), i);
         }
         // A WAL left behind could give back the pages cut off below, so it goes first; remove
         // does nothing if there is none.
         fs::remove(p + "-wal");
         fs::resize_file(p, 1500);
       }},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    c.make(path);
    const std::string before = test::bytes_of(path);
    eng::Log log;
    auto store = eng::open_sqlite_store(path, log);
    ASSERT_TRUE(store) << c.what;
    ASSERT_EQ(log.history().size(), 1u) << c.what;
    EXPECT_NE(log.history()[0].find("moved it to"), std::string::npos) << log.history()[0];
    EXPECT_EQ(count_aside(dir), 1) << c.what;
    // What is kept aside is the player's file as it was: nothing was written to it first.
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().find(".broken-") != std::string::npos) {
        EXPECT_EQ(e.path().string().find("-wal"), std::string::npos) << c.what << ": " << e.path();
        if (e.path().extension() != ".sqlite3-wal") { EXPECT_EQ(test::bytes_of(e.path().string()), before) << c.what; }
      }
    store->set_int("UOR", 2);  // the game goes on from defaults, and saves again
    EXPECT_EQ(store->get_int("UOR"), 2);
  }
}

TEST(Store, AnUnusableFolderPlaysOnWithoutSaving) {
  test::TempDir dir;
  // A plain file stands where the folder would be, so the folder cannot be made on demand.
  std::ofstream(dir.file("not-a-folder")) << "x";
  eng::Log log;
  auto store = eng::open_sqlite_store(dir.file("not-a-folder/prefs.sqlite3"), log);
  ASSERT_TRUE(store);
  ASSERT_EQ(log.history().size(), 1u);
  EXPECT_NE(log.history()[0].find("without saving"), std::string::npos) << log.history()[0];
  store->set_int("LevelCashPref", 5);
  EXPECT_EQ(store->get_int("LevelCashPref"), 5);
}

// What is no save of ours is never moved, changed or written beside: the game plays
// on in memory and says why once.
TEST(Store, FoldersLinksDevicesAndOtherProgramsDatabasesAreLeftAsTheyAre) {
  struct Case {
    const char* what;
    std::string (*make)(const test::TempDir& dir);  // the path to open
    const char* why;
  };
  const Case cases[] = {
      {"a folder",
       [](const test::TempDir& d) {
         fs::create_directories(d.file("home/inside"));
         return d.file("home");
       },
       "it is a folder"},
      {"a link to a save",
       [](const test::TempDir& d) {
         eng::Log quiet;
         // A real save, written and closed first: the file behind the link is good, so the link
         // alone is the reason for refusing.
         eng::open_sqlite_store(d.file("real.sqlite3"), quiet)->set_int("UOR", 2);
         fs::create_symlink(d.file("real.sqlite3"), d.file("link.sqlite3"));
         return d.file("link.sqlite3");
       },
       "it is a symbolic link"},
      {"a dangling link",
       [](const test::TempDir& d) {
         // Its target does not exist; opening through the link would create nowhere, which the
         // listing would show.
         fs::create_symlink(d.file("nowhere"), d.file("link.sqlite3"));
         return d.file("link.sqlite3");
       },
       "it is a symbolic link"},
      {"a device", [](const test::TempDir&) { return std::string("/dev/null"); }, "a device or other special file"},
      {"a pipe",
       [](const test::TempDir& d) {
         // Opening a pipe for reading waits until a writer comes, so a check that opened it that
         // way would hang; the type can be read without opening it.
         mkfifo(d.file("fifo").c_str(), 0600);
         return d.file("fifo");
       },
       "a device or other special file"},
      {"another program's database",
       [](const test::TempDir& d) {
         sqlite3* db = nullptr;
         sqlite3_open(d.file("places.sqlite").c_str(), &db);
         // Even a table named like ours, but of another shape.
         sqlite3_exec(db, "CREATE TABLE prefs(id INTEGER, name TEXT, value TEXT); INSERT INTO prefs VALUES(1, 'a', 'b');",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
         return d.file("places.sqlite");
       },
       "a database of another program (it holds the table prefs)"},
      {"another program's database in WAL mode",
       [](const test::TempDir& d) {
         sqlite3* db = nullptr;
         sqlite3_open(d.file("history.db").c_str(), &db);
         // SQLite records WAL mode in the file, so the next program to open it would normally put
         // -wal and -shm beside it, and the listing would then differ.
         sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE visits(url TEXT);", nullptr, nullptr, nullptr);
         sqlite3_close(db);
         return d.file("history.db");
       },
       "a database of another program (it holds the table visits)"},
      {"our table as a view",
       [](const test::TempDir& d) {
         return reshaped(d, "CREATE TABLE t(key TEXT, value INTEGER); CREATE VIEW prefs AS SELECT key, value FROM t;");
       },
       "its prefs is a view, not a table"},
      {"our table without a primary key",
       [](const test::TempDir& d) { return reshaped(d, "CREATE TABLE prefs(key TEXT, value INTEGER NOT NULL);"); },
       "its table prefs has no primary key on key"},
      {"our table with a CHECK",
       [](const test::TempDir& d) {
         // With this rule SQLite would refuse the 3 that the test writes below.
         return reshaped(d, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL CHECK(value < 0));");
       },
       "its table prefs has a CHECK rule"},
      {"a side table with a trigger",
       [](const test::TempDir& d) {
         // prefs is in order here; the trigger sits on ad_records and would abort each insert
         // there, so the second table has to be looked at as well.
         return reshaped(d,
                         "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                         "CREATE TABLE ad_records(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                         "CREATE TRIGGER no BEFORE INSERT ON ad_records BEGIN SELECT RAISE(ABORT, 'no'); END;");
       },
       "its table ad_records has a trigger"},
      {"no path", [](const test::TempDir&) { return std::string(); }, "the path is empty"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const std::string path = c.make(dir);
    // Takes a picture of the folder: path, type and, for regular files, size. symlink_status
    // describes the link itself and not its target, so a link replaced by a file shows up. Sorted,
    // because a directory is walked in no fixed order.
    auto listing = [&] {
      std::vector<std::string> names;
      for (const auto& e : fs::recursive_directory_iterator(dir.path()))
        names.push_back(e.path().string() + " " + std::to_string(static_cast<int>(e.symlink_status().type())) + " " +
                        (e.is_regular_file() && !e.is_symlink() ? std::to_string(e.file_size()) : ""));
      std::sort(names.begin(), names.end());
      return names;
    };
    const auto before = listing();
    // Asked before the store opens; the first listing was taken earlier still, so a file left
    // behind by this check fails the last comparison too.
    EXPECT_EQ(eng::why_not_a_save(path).find(c.why) != std::string::npos, true) << c.what << ": " << eng::why_not_a_save(path);
    eng::Log log;
    auto store = eng::open_sqlite_store(path, log);
    ASSERT_TRUE(store) << c.what;
    store->set_int("UOR", 3);  // plays on in memory
    EXPECT_EQ(store->get_int("UOR"), 3) << c.what;
    EXPECT_TRUE(store->finish()) << c.what;
    // Closed before the second listing, so that files left at closing would show in it. The write
    // and finish must not have added a second log line either.
    store.reset();
    ASSERT_EQ(log.history().size(), 1u) << c.what;
    EXPECT_NE(log.history()[0].find(c.why), std::string::npos) << log.history()[0];
    EXPECT_NE(log.history()[0].find("left as it is and this run plays on without saving"), std::string::npos)
        << log.history()[0];
    EXPECT_EQ(listing(), before) << c.what;
  }
}

TEST(Store, ASaveWithTablesOfALaterVersionIsStillOurs) {
  test::TempDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  eng::Log log;
  eng::open_sqlite_store(path, log)->set_int("UOR", 2);
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  // An unknown table alone marks a file as another program's, like visits above; next to our own
  // tables it must not.
  sqlite3_exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(eng::why_not_a_save(path), "");
  EXPECT_EQ(eng::open_sqlite_store(path, log)->get_int("UOR"), 2);
  EXPECT_TRUE(log.history().empty());
}

}  // namespace

namespace {

// A save deleted or replaced while the game runs is noticed at the next write: made
// again with every value held, or, when something else is there now, left alone.
TEST(Store, ASaveDeletedOrReplacedWhileOpenIsNoticedAtTheNextWrite) {
  struct Case {
    const char* what;
    void (*change)(const std::string& path);
    // Whether the store writes the save anew; otherwise finish reports false and the file now
    // there keeps its bytes.
    bool made_again;
  };
  const Case cases[] = {
      {"deleted",
       [](const std::string& p) {
         for (const char* side : {"", "-wal", "-shm"}) fs::remove(p + side);
       },
       true},
      {"replaced by an older copy",
       [](const std::string& p) {
         fs::copy_file(p, p + ".copy");
         // rename puts a new file under the old name, while the open store still holds the one
         // that was there; copying straight over it would have kept the same file.
         fs::rename(p + ".copy", p);
       },
       true},
      {"replaced by another program's database",
       [](const std::string& p) {
         // The old -wal and -shm go first, so that SQLite cannot take them for those of the new
         // database.
         for (const char* side : {"", "-wal", "-shm"}) fs::remove(p + side);
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE notes(body TEXT)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       },
       false},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    eng::Log log;
    {
      auto store = eng::open_sqlite_store(path, log);
      store->set_int("LevelCashPref", 2850);
      store->set_record("settings", "music_volume", "0.5");
      c.change(path);
      const std::string other = test::bytes_of(path);
      // The first write after the change, where the store has to notice; the next one replaces
      // 2850 by 1900, and the reopened save must show the later value.
      store->set_int("UOR", 3);
      store->set_int("LevelCashPref", 1900);
      EXPECT_EQ(store->finish(), c.made_again) << c.what;
      if (!c.made_again) { EXPECT_EQ(test::bytes_of(path), other) << c.what; }
    }
    // Two writes and finish follow the change, yet the notice must come once; each matching line
    // adds 1 and other lines add 0.
    int told = 0;
    for (const auto& line : log.history()) told += line.find("deleted or replaced while the game ran") != std::string::npos;
    EXPECT_EQ(told, 1) << c.what;
    if (!c.made_again) continue;
    eng::Log again_log;
    auto again = eng::open_sqlite_store(path, again_log);
    EXPECT_EQ(again->get_int("LevelCashPref"), 1900) << c.what;
    EXPECT_EQ(again->get_int("UOR"), 3) << c.what;
    EXPECT_EQ(again->get_record("settings", "music_volume"), "0.5") << c.what;
  }
}

}  // namespace
