// The store while another program holds the save: writes wait in memory, in order,
// and reach the file on the first frame it is free; a clean quit waits a bounded
// time and says what it could not save. Two stores on one save: the second only reads.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "engine/prefs/pref_store.h"
#include "engine/services/log.h"
#include "tests/support/other_program.h"
#include "tests/support/temp_dir.h"

namespace {

using test::OtherProgram;

// Real time that passes only when the store waits.
struct FakeClock {
  double t = 100.0;
  int waits = 0;
  std::function<void()> on_wait;
  eng::StoreClock clock() {
    eng::StoreClock c;
    c.now = [this] { return t; };
    c.wait = [this](double s) {
      t += s;
      ++waits;
      if (on_wait) on_wait();
    };
    return c;
  }
};

int lines_with(const eng::Log& log, const std::string& part) {
  return static_cast<int>(std::count_if(log.history().begin(), log.history().end(),
                                        [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

const char* const kPending = "progress is not saved yet";
const char* const kSaved = "all progress is saved";

class BusySave : public ::testing::Test {
 protected:
  void SetUp() override {
    store = eng::open_sqlite_store(path, log, fake.clock());
    store->set_int("LevelCashPref", 950);  // saved before the other program comes
  }
  test::TempDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  eng::Log log;
  FakeClock fake;
  std::unique_ptr<eng::PrefStore> store;
};

TEST_F(BusySave, WritesWaitInMemoryAndReachTheFileOnTheFirstFreeFrame) {
  OtherProgram other(path);
  ASSERT_TRUE(other.lock());
  store->set_int("LevelCashPref", 2850);
  store->set_int("UOR", 2);
  store->set_ad_record("consent", 1);
  store->set_record("settings", "key.punch", "H");
  store->set_int("LevelCashPref", 2750);  // a later change of the same key
  EXPECT_EQ(store->get_int("LevelCashPref"), 2750);  // reads come from memory
  EXPECT_EQ(store->get_ad_record("consent"), 1);
  EXPECT_EQ(store->get_record("settings", "key.punch"), "H");
  EXPECT_EQ(store->pending_writes(), 4);
  for (int frame = 0; frame < 600; ++frame) store->commit_pending();
  EXPECT_EQ(fake.waits, 0) << "a frame never waits";
  EXPECT_EQ(store->pending_writes(), 4);
  EXPECT_EQ(other.prefs(), (std::map<std::string, int>{{"LevelCashPref", 950}}));

  other.release();
  store->commit_pending();
  EXPECT_EQ(store->pending_writes(), 0);
  EXPECT_EQ(other.prefs(), (std::map<std::string, int>{{"LevelCashPref", 2750}, {"UOR", 2}}));
  store.reset();
  EXPECT_EQ(eng::open_sqlite_store(path, log, fake.clock())->get_record("settings", "key.punch"), "H");
  store = eng::open_sqlite_store(path, log, fake.clock());
  EXPECT_EQ(lines_with(log, kPending), 1);
  EXPECT_EQ(lines_with(log, kSaved), 1);
  EXPECT_EQ(log.notice().text, "The save file is free again: all progress is saved");

  // A second busy spell is told again, once.
  ASSERT_TRUE(other.lock());
  store->set_int("UOR", 3);
  store->commit_pending();
  other.release();
  store->commit_pending();
  EXPECT_EQ(lines_with(log, kPending), 2);
  EXPECT_EQ(lines_with(log, kSaved), 2);
  EXPECT_TRUE(store->finish());
  EXPECT_EQ(other.prefs().at("UOR"), 3);
}

TEST_F(BusySave, QuitWaitsItsBoundAndThenSaysPlainlyWhatIsNotSaved) {
  OtherProgram other(path);
  ASSERT_TRUE(other.lock());
  store->set_int("LevelCashPref", 2850);
  store->set_int("UOR", 2);
  const double start = fake.t;
  EXPECT_FALSE(store->finish());
  EXPECT_GE(fake.t - start, eng::StoreClock::real().busy_wait);
  EXPECT_LT(fake.t - start, eng::StoreClock::real().busy_wait + 0.2);
  const std::string& last = log.history().back();
  EXPECT_NE(last.find("could not save progress to " + path), std::string::npos) << last;
  EXPECT_NE(last.find("not saved: LevelCashPref 2850, UOR 2"), std::string::npos) << last;
  other.release();
  store.reset();
  EXPECT_EQ(other.prefs(), (std::map<std::string, int>{{"LevelCashPref", 950}}));
  EXPECT_EQ(lines_with(log, "not saved:"), 1) << "said once, not again as the store ends";
}

TEST_F(BusySave, QuitSavesWhenTheFileIsFreedWithinTheWait) {
  OtherProgram other(path);
  ASSERT_TRUE(other.lock());
  store->set_int("LevelCashPref", 2850);
  fake.on_wait = [&] {
    if (fake.waits == 20) other.release();  // one second into the wait
  };
  EXPECT_TRUE(store->finish());
  EXPECT_EQ(fake.waits, 20);
  EXPECT_EQ(other.prefs().at("LevelCashPref"), 2850);
  EXPECT_EQ(lines_with(log, kSaved), 1);
}

TEST_F(BusySave, ASecondStoreOnTheSaveReadsItButNeverWrites) {
  store->set_int("UOR", 1);
  eng::Log second_log;
  auto second = eng::open_sqlite_store(path, second_log, fake.clock());
  ASSERT_EQ(second_log.history().size(), 1u);
  EXPECT_NE(second_log.history()[0].find("is in use by another copy of RingBots"), std::string::npos);
  EXPECT_EQ(second->get_int("LevelCashPref"), 950);
  EXPECT_EQ(second->get_int("UOR"), 1);
  second->set_int("LevelCashPref", 1);
  second->set_int("USWR", 4);
  EXPECT_TRUE(second->finish());
  second.reset();
  EXPECT_EQ(OtherProgram(path).prefs(), (std::map<std::string, int>{{"LevelCashPref", 950}, {"UOR", 1}}));

  store.reset();  // the first copy quits: the save is free for the next
  eng::Log third_log;
  auto third = eng::open_sqlite_store(path, third_log, fake.clock());
  EXPECT_TRUE(third_log.history().empty());
  third->set_int("USWR", 4);
  EXPECT_EQ(OtherProgram(path).prefs().at("USWR"), 4);
}

// A save in the older rollback journal, locked by another program as the game starts:
// busy is not broken, so the file is waited for a bounded time and never moved aside.
TEST(BusySaveAtStart, IsWaitedForAndNeverTakenForABrokenFile) {
  test::TempDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=DELETE; CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                 "INSERT INTO prefs VALUES('LevelCashPref', 950);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  for (const bool freed_in_time : {false, true}) {
    OtherProgram other(path);
    ASSERT_TRUE(other.lock());
    FakeClock fake;
    fake.on_wait = [&] {
      if (freed_in_time && fake.waits == 10) other.release();
    };
    eng::Log log;
    auto store = eng::open_sqlite_store(path, log, fake.clock());
    if (freed_in_time) {
      EXPECT_TRUE(log.history().empty()) << log.history().front();
      EXPECT_EQ(store->get_int("LevelCashPref"), 950);
    } else {
      ASSERT_EQ(log.history().size(), 1u);
      EXPECT_NE(log.history()[0].find("is held by another program"), std::string::npos) << log.history()[0];
      EXPECT_GE(fake.t - 100.0, eng::StoreClock::real().busy_wait);
      other.release();
    }
    store.reset();
    EXPECT_EQ(OtherProgram(path).value("LevelCashPref"), 950);
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      EXPECT_EQ(e.path().filename().string().find(".broken-"), std::string::npos) << e.path();
  }
}

}  // namespace
