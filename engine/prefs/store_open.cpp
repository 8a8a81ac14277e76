// Opening a save: what may be used, who else has it, and what happens to a file that
// is not a usable store. Only a regular file that fails to open as a store is moved
// aside, and only while this copy of the game holds the save's lock.

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/prefs/pref_store.h"
#include "engine/prefs/save_lock.h"
#include "engine/prefs/sqlite_file.h"
#include "engine/prefs/sqlite_store.h"
#include "engine/services/log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr char kSqliteMagic[] = "SQLite format 3";  // with its NUL, the first 16 bytes

bool starts_like_sqlite(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char head[sizeof kSqliteMagic] = {};
  return in.read(head, sizeof head) && std::memcmp(head, kSqliteMagic, sizeof head) == 0;
}

// A table of the database when it reads as another program's: it has tables but
// not our progress table.
std::string foreign_table(const std::string& path) {
  for (const std::string& name : {path, sqlite_file::immutable_uri(path)}) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READONLY | (name == path ? 0 : SQLITE_OPEN_URI);
    std::vector<std::string> tables;
    const bool read = sqlite3_open_v2(name.c_str(), &db, flags, nullptr) == SQLITE_OK && sqlite_file::table_names(db, tables);
    const bool ours = read && (tables.empty() || sqlite_file::has_progress_table(db));
    sqlite3_close(db);
    if (!read) continue;
    return ours ? std::string() : tables.front();
  }
  return {};
}

// The values of a save this run may read but not write.
std::unique_ptr<PrefStore> snapshot(const std::string& name, int flags) {
  auto mem = make_memory_store();
  sqlite3* db = nullptr;
  std::string why;
  if (sqlite_file::open_checked(name, flags, db, why) != sqlite_file::Opened::Ok) return mem;
  for (const auto& [k, v] : sqlite_file::read_table(db, sqlite_file::kProgressTable)) mem->set_int(k, v);
  for (const auto& [k, v] : sqlite_file::read_table(db, sqlite_file::kAdTable)) mem->set_ad_record(k, v);
  for (std::string_view table : kRecordTables)
    for (const auto& [k, v] : sqlite_file::read_texts(db, table)) mem->set_record(table, k, v);
  sqlite3_close(db);
  return mem;
}

std::string aside_name(const std::string& path) {
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
  std::string base = path + ".broken-" + stamp;
  std::string name = base;
  std::error_code ec;
  for (int i = 1; fs::exists(fs::symlink_status(name, ec)); ++i) name = base + "-" + std::to_string(i);
  return name;
}

bool move_aside(const std::string& path, std::string& aside) {
  std::error_code ec;
  aside = aside_name(path);
  fs::rename(path, aside, ec);
  if (ec) return false;
  for (const char* side : {"-wal", "-shm"}) {
    std::error_code ignore;
    if (fs::is_regular_file(fs::symlink_status(path + side, ignore))) fs::rename(path + side, aside + side, ignore);
  }
  return true;
}

// Opens for writing; a file that stays busy for the whole wait is reported busy.
sqlite_file::Opened open_for_writing(const std::string& path, const StoreClock& clock, sqlite3*& db,
                                     std::string& why) {
  constexpr double kRetry = 0.05;
  const double start = clock.now();
  for (;;) {
    const auto opened = sqlite_file::open_checked(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db, why);
    if (opened != sqlite_file::Opened::Busy || clock.now() - start >= clock.busy_wait) return opened;
    clock.wait(kRetry);
  }
}

}  // namespace

std::string why_not_a_save(const std::string& path) {
  if (path.empty()) return "the path is empty";
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return {};  // nothing there yet, or out of reach: opening says which
  if (S_ISLNK(st.st_mode)) return "it is a symbolic link";
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  if (!S_ISREG(st.st_mode)) return "it is a device or other special file";
  if (!starts_like_sqlite(path)) return {};
  const std::string table = foreign_table(path);
  if (!table.empty()) return "it is a database of another program (it holds the table " + table + ")";
  return {};
}

std::string default_store_path() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/ringbots/prefs.sqlite3";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/ringbots/prefs.sqlite3";
}

std::unique_ptr<PrefStore> open_sqlite_store(const std::string& path, Log& log, const StoreClock& clock) {
  if (const std::string why = why_not_a_save(path); !why.empty()) {
    log.warn("prefs: " + path + " is not used as a save: " + why + "; it is left as it is and this run plays on without saving",
             "Not saving: the save path is no save file (" + why + ")");
    return make_memory_store();
  }
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);

  SaveLock lock;
  if (lock.take(path) == SaveLock::Result::InUse) {
    log.warn("prefs: the save " + path + " is in use by another copy of RingBots; this copy shows its progress but plays on without saving",
             "The save is in use by another copy of RingBots: this copy plays on without saving");
    return snapshot(path, SQLITE_OPEN_READONLY);
  }

  sqlite3* db = nullptr;
  std::string why;
  const auto opened = open_for_writing(path, clock, db, why);
  if (opened == sqlite_file::Opened::Ok) return make_sqlite_store(path, db, std::move(lock), log, clock);
  if (opened == sqlite_file::Opened::Busy) {
    log.warn("prefs: " + path + " is held by another program (" + why + "); playing on without saving, the file is left as it is",
             "Not saving: another program holds the save file");
    return make_memory_store();
  }

  // Nothing there to move aside, or no right to: the file stays as it is.
  std::error_code gone;
  const bool unwritable = access(parent.empty() ? "." : parent.c_str(), W_OK) != 0 ||
                          !fs::exists(fs::symlink_status(path, gone));
  if (unwritable) {
    log.warn("prefs: " + path + " cannot be written (" + why + "); playing on without saving, the file is left as it is",
             "Not saving: the save file cannot be written (" + why + ")");
    return snapshot(sqlite_file::immutable_uri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  }

  std::string aside;
  if (!move_aside(path, aside)) {
    log.warn("prefs: " + path + " is not a usable save (" + why + ") and could not be moved aside; playing on without saving",
             "Not saving: the save file is damaged and could not be moved aside");
    return make_memory_store();
  }
  log.warn("prefs: " + path + " is not a usable save (" + why + "); moved it to " + aside + " and started from defaults",
           "The save file was damaged: it was kept aside and the game starts afresh");
  if (sqlite_file::open_checked(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db, why) == sqlite_file::Opened::Ok)
    return make_sqlite_store(path, db, std::move(lock), log, clock);
  log.warn("prefs: a new save at " + path + " could not be made (" + why + "); playing on without saving",
           "Not saving: no new save file could be made (" + why + ")");
  return make_memory_store();
}

}  // namespace eng
