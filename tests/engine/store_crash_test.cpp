// A save survives its process being killed at any moment: a child writes rising
// values and reports each finished write; the parent kills it with SIGKILL.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

#include "engine/prefs/pref_store.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kKeys = 4;
const char* const kNames[kKeys] = {"LevelCashPref", "FlipKicks", "UOR", "once"};

[[noreturn]] void writer(const std::string& path, int report_fd) {
  eng::Log log;
  auto store = eng::open_sqlite_store(path, log);
  int next = 0;
  for (const char* k : kNames) next = std::max(next, store->get_int(k));
  for (int v = next + 1;; ++v) {
    store->set_int(kNames[v % kKeys], v);
    if (write(report_fd, &v, sizeof v) != sizeof v) _exit(1);
  }
}

TEST(StoreCrash, EveryReportedWriteSurvivesSigkill) {
  test::TempDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  eng::Random dice(2024);
  std::array<int, kKeys> last_done{};
  for (int round = 0; round < 50; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      writer(path, fds[1]);
    }
    close(fds[1]);
    // Let it get a random way into its work, then kill it mid-stride.
    const int reads = dice.range_int(1, 300);
    int v = 0;
    for (int i = 0; i < reads && read(fds[0], &v, sizeof v) == sizeof v; ++i) last_done[v % kKeys] = v;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    while (read(fds[0], &v, sizeof v) == sizeof v) last_done[v % kKeys] = v;
    close(fds[0]);

    eng::Log log;
    auto store = eng::open_sqlite_store(path, log);
    EXPECT_TRUE(log.history().empty()) << "round " << round << ": " << log.history().front();
    for (int k = 0; k < kKeys; ++k)
      ASSERT_GE(store->get_int(kNames[k]), last_done[k]) << "round " << round << " key " << kNames[k];
  }
}

}  // namespace
