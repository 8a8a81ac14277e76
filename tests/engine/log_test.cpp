// The debug log's file: every line there as written, a previous run's file kept once
// as "<path>.old", and never much more than two files' worth on disk.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/services/log.h"
#include "tests/support/file_text.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(LogFile, LinesGoToTheFileInItsNewFolder) {
  test::TempDir dir;
  const std::string path = dir.file("state/ringbots/log.txt");
  eng::Log log;
  ASSERT_TRUE(log.write_to_file(path));
  log.write("ads: initialised");
  log.write("second");
  EXPECT_EQ(test::bytes_of(path), "ads: initialised\nsecond\n");
  EXPECT_EQ(log.drain().size(), 2u) << "the console's log still gets them";
}

TEST(LogFile, TheLastRunsFileIsKeptAsideOnce) {
  test::TempDir dir;
  const std::string path = dir.file("log.txt");
  for (const char* run : {"first", "second", "third"}) {
    eng::Log log;
    ASSERT_TRUE(log.write_to_file(path));
    log.write(run);
  }
  EXPECT_EQ(test::bytes_of(path), "third\n");
  EXPECT_EQ(test::bytes_of(path + ".old"), "second\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 2);
}

TEST(LogFile, StaysSmallHoweverLongTheRun) {
  test::TempDir dir;
  const std::string path = dir.file("log.txt");
  eng::Log log;
  ASSERT_TRUE(log.write_to_file(path));
  const std::string line(99, 'x');
  const std::size_t lines = 5 * eng::Log::kMaxFileBytes / 100;
  for (std::size_t i = 0; i < lines; ++i) log.write(line);
  log.write("the last line");
  const auto size = fs::file_size(path);
  EXPECT_LE(size, eng::Log::kMaxFileBytes + 100);
  EXPECT_LE(fs::file_size(path + ".old"), eng::Log::kMaxFileBytes + 100);
  const std::string text = test::bytes_of(path);
  EXPECT_EQ(text.substr(text.size() - 14), "the last line\n");
}

TEST(LogFile, AFolderInTheWayMeansNoFileAndNoHarm) {
  test::TempDir dir;
  const std::string path = dir.file("log.txt");
  fs::create_directories(path);
  eng::Log log;
  EXPECT_FALSE(log.write_to_file(path));
  log.write("still logged");
  EXPECT_TRUE(log.contains("still logged"));
  EXPECT_TRUE(fs::is_directory(path)) << "the folder is left as it was";
}

}  // namespace

namespace {

// Only a regular file takes the log: a link is not followed, a pipe does not hold the
// game up, and the folders made for it are the owner's only.
TEST(LogFile, LinksAndPipesTakeNoLinesAndNewFoldersArePrivate) {
  test::TempDir dir;
  fs::create_directories(dir.file("state"));
  fs::create_symlink(dir.file("target.txt"), dir.file("state/link.txt"));
  mkfifo(dir.file("state/pipe.txt").c_str(), 0600);
  for (const char* name : {"state/link.txt", "state/pipe.txt"}) {
    eng::Log log;
    EXPECT_FALSE(log.write_to_file(dir.file(name))) << name;
    log.write("still logged");
    EXPECT_TRUE(log.contains("still logged"));
  }
  EXPECT_FALSE(fs::exists(dir.file("target.txt")));
  eng::Log log;
  ASSERT_TRUE(log.write_to_file(dir.file("new/ringbots/log.txt")));
  for (const char* folder : {"new", "new/ringbots"})
    EXPECT_EQ(fs::status(dir.file(folder)).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
}

}  // namespace
