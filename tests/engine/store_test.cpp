// The SQLite preference store: values across reopening, and broken files moved aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/prefs/pref_store.h"
#include "engine/services/log.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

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
         for (int i = 0; i < 5000; ++i) f.put(static_cast<char>((i * 7919) & 0xff));
       }},
      {"truncated store",
       [](const std::string& p) {
         {
           eng::Log quiet;
           auto s = eng::open_sqlite_store(p, quiet);
           for (int i = 0; i < 200; ++i) s->set_int("key" + std::to_string(i), i);
         }
         fs::remove(p + "-wal");
         fs::resize_file(p, 1500);
       }},
      {"a directory", [](const std::string& p) { fs::create_directories(p + "/inside"); }},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const std::string path = dir.file("prefs.sqlite3");
    c.make(path);
    eng::Log log;
    auto store = eng::open_sqlite_store(path, log);
    ASSERT_TRUE(store) << c.what;
    ASSERT_EQ(log.history().size(), 1u) << c.what;
    EXPECT_NE(log.history()[0].find("moved it to"), std::string::npos) << log.history()[0];
    EXPECT_EQ(count_aside(dir), 1) << c.what;
    store->set_int("UOR", 2);  // the game goes on from defaults, and saves again
    EXPECT_EQ(store->get_int("UOR"), 2);
  }
}

TEST(Store, AnUnusableFolderPlaysOnWithoutSaving) {
  test::TempDir dir;
  std::ofstream(dir.file("not-a-folder")) << "x";
  eng::Log log;
  auto store = eng::open_sqlite_store(dir.file("not-a-folder/prefs.sqlite3"), log);
  ASSERT_TRUE(store);
  ASSERT_EQ(log.history().size(), 1u);
  EXPECT_NE(log.history()[0].find("without saving"), std::string::npos) << log.history()[0];
  store->set_int("LevelCashPref", 5);
  EXPECT_EQ(store->get_int("LevelCashPref"), 5);
}

}  // namespace
