// The sandbox over the save: closed off, it reads what it was opened with and keeps
// every write of every kind away from the save; closed again, the save is as it was.
#include <gtest/gtest.h>

#include "engine/prefs/sandbox_store.h"

namespace {

TEST(SandboxStore, WritesNeverReachTheSaveAndVanishWhenClosed) {
  auto save = eng::make_memory_store();
  save->set_int("LevelCashPref", 500);
  save->set_int("UOR", 2);
  save->set_ad_record("consent", 1);
  save->set_record("settings", "music_volume", "0.5");
  eng::SandboxStore box(*save);

  box.set_int("UOR", 3);  // open: straight through to the save
  EXPECT_EQ(save->get_int("UOR"), 3);

  box.open({{"LevelCashPref", 40}});
  EXPECT_EQ(box.get_int("LevelCashPref"), 40);  // the value it was opened with
  EXPECT_EQ(box.get_int("UOR"), 3);             // one not given reads from the save
  box.set_int("LevelCashPref", 1040);
  box.set_int("ActiveSW", 1);
  box.set_ad_record("consent", 0);
  box.set_record("settings", "music_volume", "0.1");
  box.set_record("campaign", "rounds_won", "9");
  box.set_record("elsewhere", "x", "1");  // not a record table: nowhere
  EXPECT_EQ(box.get_int("LevelCashPref"), 1040);
  EXPECT_EQ(box.get_int("ActiveSW"), 1);
  EXPECT_EQ(box.get_ad_record("consent"), 0);
  EXPECT_EQ(box.get_record("settings", "music_volume"), "0.1");
  EXPECT_EQ(box.get_record("elsewhere", "x"), std::nullopt);

  EXPECT_EQ(save->get_int("LevelCashPref"), 500);
  EXPECT_EQ(save->get_int("ActiveSW"), 0);
  EXPECT_EQ(save->get_ad_record("consent"), 1);
  EXPECT_EQ(save->get_record("settings", "music_volume"), "0.5");
  EXPECT_EQ(save->get_record("campaign", "rounds_won"), std::nullopt);

  box.close();
  EXPECT_EQ(box.get_int("LevelCashPref"), 500);
  EXPECT_EQ(box.get_int("ActiveSW"), 0);
  EXPECT_EQ(box.get_ad_record("consent"), 1);
}

}  // namespace
