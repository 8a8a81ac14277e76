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
#include "engine/services/folders.h"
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

// Why the database reads as no save of ours: it has tables but not our progress
// table, or tables of ours in a shape we cannot write. Read without locking or
// making anything beside the file: another program's database gets no side files.
std::string foreign_use(const std::string& path) {
  sqlite3* db = nullptr;
  std::vector<std::string> tables;
  std::string why;
  if (sqlite3_open_v2(sqlite_file::immutable_uri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                      nullptr) == SQLITE_OK &&
      sqlite_file::table_names(db, tables) && !tables.empty()) {
    if (!sqlite_file::has_progress_table(db))
      why = "it is a database of another program (it holds the table " + tables.front() + ")";
    else if (const std::string shape = sqlite_file::unwritable_shape(db); !shape.empty())
      why = "the game cannot write it (" + shape + ")";
  }
  sqlite3_close(db);
  return why;
}

// The values of a save this run may read but not write: through SQLite's own locks
// when it can, else straight from the file, creating nothing beside it.
std::unique_ptr<PrefStore> snapshot(const std::string& path, Log& log) {
  auto mem = make_memory_store();
  sqlite3* db = nullptr;
  std::string why;
  if (sqlite_file::open_checked(path, SQLITE_OPEN_READONLY, db, why) != sqlite_file::Opened::Ok &&
      sqlite_file::open_checked(sqlite_file::immutable_uri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db, why) !=
          sqlite_file::Opened::Ok)
    return mem;
  std::vector<std::string> bad;
  for (const auto& [k, v] : sqlite_file::read_table(db, sqlite_file::kProgressTable, &bad)) mem->set_int(k, v);
  for (const auto& [k, v] : sqlite_file::read_table(db, sqlite_file::kAdTable, &bad)) mem->set_ad_record(k, v);
  for (std::string_view table : kRecordTables)
    for (const auto& [k, v] : sqlite_file::read_texts(db, table)) mem->set_record(table, k, v);
  sqlite3_close(db);
  sqlite_file::report_bad_values(log, path, bad);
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
  return foreign_use(path);
}

std::string default_store_path(std::string* note) {
  const std::string folder = user_folder("XDG_DATA_HOME", ".local/share", note);
  return folder.empty() ? std::string() : folder + "/prefs.sqlite3";
}

std::unique_ptr<PrefStore> open_sqlite_store(const std::string& path, Log& log, const StoreClock& clock) {
  if (const std::string why = why_not_a_save(path); !why.empty()) {
    log.warn("prefs: " + path + " is not used as a save: " + why + "; it is left as it is and this run plays on without saving",
             "Not saving: the save path is no save file (" + why + ")");
    return make_memory_store();
  }
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) make_private_folders(parent.string());

  // No lock, no writes: two copies writing one save would undo each other's progress.
  SaveLock lock;
  if (const auto taken = lock.take(path); taken != SaveLock::Result::Taken) {
    if (taken == SaveLock::Result::InUse)
      log.warn("prefs: the save " + path + " is in use by another copy of RingBots; this copy shows its progress but plays on without saving",
               "The save is in use by another copy of RingBots: this copy plays on without saving");
    else
      log.warn("prefs: the save " + path + " cannot be written without its lock (" + lock.why() +
                   "); playing on without saving, from the progress it holds",
               "Not saving: the save file's lock cannot be taken");
    return snapshot(path, log);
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

  // A sound file that cannot be used now, or nothing there to move aside, or no
  // right to: the file stays as it is and the game plays from what it holds.
  std::error_code gone;
  const bool unwritable = opened == sqlite_file::Opened::Unavailable ||
                          access(parent.empty() ? "." : parent.c_str(), W_OK) != 0 ||
                          !fs::exists(fs::symlink_status(path, gone));
  if (unwritable) {
    log.warn("prefs: " + path + " cannot be written (" + why + "); playing on from what it holds, without saving; the file is left as it is",
             "Not saving: the save file cannot be written (" + why + ")");
    return snapshot(path, log);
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
