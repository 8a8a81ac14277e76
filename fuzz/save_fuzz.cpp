// Save files: any bytes as the save, opened as the game opens it, every key read, one
// written and the store finished; then whatever the store left is cleared away.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/prefs/pref_store.h"
#include "engine/services/log.h"

namespace {

// Never destroyed, so that the exit handler that clears it can still name it.
const std::string& folder() {
  static const std::string* const path = [] {
    // In memory where there is a memory file system: a save's syncs cost nothing there.
    std::error_code ec;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string t = (base / "ringbots-fuzz-save-XXXXXX").string();
    if (!mkdtemp(t.data())) std::abort();
    return new std::string(t);
  }();
  static const bool cleared_at_exit = std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder(), ignored);
  }) == 0;
  (void)cleared_at_exit;
  return *path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = folder() + "/prefs.sqlite3";
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder(), ec)) std::filesystem::remove_all(e.path(), ec);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  eng::StoreClock clock;  // never waits: a busy file is given up at once
  double t = 0.0;
  clock.now = [&t] { return t; };
  clock.wait = [&t](double s) { t += s; };
  clock.busy_wait = 0.0;
  eng::Log log;
  auto store = eng::open_sqlite_store(path, log, clock);
  for (const char* key : {"LevelCashPref", "ActiveSW", "ActiveMirage", "UOR", "USWR", "UMR", "FlipKicks", "LegSweeps",
                          "SuperPunches", "SuperKicks", "once", "Once"})
    (void)store->get_int(key);
  (void)store->get_ad_record("consent");
  for (std::string_view table : eng::kRecordTables) (void)store->get_record(table, "music_volume");
  store->set_int("UOR", store->get_int("UOR") + 1 > 0 ? 1 : 0);
  store->set_record("settings", "fullscreen", "true");
  store->finish();
  return 0;
}
