// The debug log's file: every line there as written, a previous run's file kept once
// as "<path>.old", and never much more than two files' worth on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/services/log.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string read(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(LogFile, LinesGoToTheFileInItsNewFolder) {
  test::TempDir dir;
  const std::string path = dir.file("state/ringbots/log.txt");
  eng::Log log;
  ASSERT_TRUE(log.write_to_file(path));
  log.write("ads: initialised");
  log.write("second");
  EXPECT_EQ(read(path), "ads: initialised\nsecond\n");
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
  EXPECT_EQ(read(path), "third\n");
  EXPECT_EQ(read(path + ".old"), "second\n");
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
  const std::string text = read(path);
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
