// The SQLite preference store. WAL with synchronous=NORMAL: a write is one small
// autocommit transaction that survives a crash of the process (only a power cut can
// lose the last writes), at a few microseconds instead of an fsync per write.

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <system_error>

#include "engine/prefs/pref_store.h"
#include "engine/services/log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS ad_records(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS campaign(key TEXT PRIMARY KEY, value TEXT NOT NULL);";

using Values = std::map<std::string, int, std::less<>>;
using Texts = std::map<std::string, std::string, std::less<>>;

class SqliteStore final : public PrefStore {
 public:
  SqliteStore(sqlite3* db, Log& log) : db_(db), log_(log) {
    load("prefs", values_);
    load("ad_records", ads_);
    for (std::string_view table : kRecordTables) {
      Record& r = records_[std::string(table)];
      load_texts(table, r.texts);
      const std::string sql = "INSERT INTO " + std::string(table) +
                              "(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2";
      sqlite3_prepare_v2(db_, sql.c_str(), -1, &r.put, nullptr);
    }
    sqlite3_prepare_v2(db_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2",
                       -1, &put_pref_, nullptr);
    sqlite3_prepare_v2(db_,
                       "INSERT INTO ad_records(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2",
                       -1, &put_ad_, nullptr);
  }
  ~SqliteStore() override {
    sqlite3_finalize(put_pref_);
    sqlite3_finalize(put_ad_);
    for (auto& [name, r] : records_) sqlite3_finalize(r.put);
    sqlite3_close(db_);
  }

  int get_int(std::string_view key) const override {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
  }
  void set_int(std::string_view key, int value) override {
    values_[std::string(key)] = value;
    put(put_pref_, key, value);
  }
  std::optional<int> get_ad_record(std::string_view key) const override {
    auto it = ads_.find(key);
    if (it == ads_.end()) return std::nullopt;
    return it->second;
  }
  void set_ad_record(std::string_view key, int value) override {
    ads_[std::string(key)] = value;
    put(put_ad_, key, value);
  }
  std::optional<std::string> get_record(std::string_view table, std::string_view key) const override {
    auto r = records_.find(table);
    if (r == records_.end()) return std::nullopt;
    auto it = r->second.texts.find(key);
    if (it == r->second.texts.end()) return std::nullopt;
    return it->second;
  }
  void set_record(std::string_view table, std::string_view key, std::string_view value) override {
    auto r = records_.find(table);
    if (r == records_.end()) return;
    r->second.texts[std::string(key)] = std::string(value);
    if (!r->second.put) return;
    sqlite3_bind_text(r->second.put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(r->second.put, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    finish(r->second.put);
  }

 private:
  struct Record {
    Texts texts;
    sqlite3_stmt* put = nullptr;
  };

  void load_texts(std::string_view table, Texts& into) {
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT key, value FROM " + std::string(table);
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return;
    while (sqlite3_step(st) == SQLITE_ROW) {
      const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      if (k && v) into[k] = v;
    }
    sqlite3_finalize(st);
  }

  void load(const char* table, Values& into) {
    sqlite3_stmt* st = nullptr;
    const std::string sql = std::string("SELECT key, value FROM ") + table;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return;
    while (sqlite3_step(st) == SQLITE_ROW) {
      const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      if (k) into[k] = sqlite3_column_int(st, 1);
    }
    sqlite3_finalize(st);
  }

  void put(sqlite3_stmt* st, std::string_view key, int value) {
    if (!st) return;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, value);
    finish(st);
  }

  void finish(sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE && !write_failed_) {
      // Said once: the run goes on with what it remembers in memory.
      write_failed_ = true;
      log_.write(std::string("prefs: could not save progress (") + sqlite3_errmsg(db_) + ")");
    }
  }

  sqlite3* db_;
  Log& log_;
  Values values_, ads_;
  std::map<std::string, Record, std::less<>> records_;
  sqlite3_stmt* put_pref_ = nullptr;
  sqlite3_stmt* put_ad_ = nullptr;
  bool write_failed_ = false;
};

// Opens and checks a store; on failure returns null and says why in `why`.
sqlite3* open_checked(const std::string& path, int flags, std::string& why) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  auto fail = [&](const char* what) -> sqlite3* {
    why = db ? sqlite3_errmsg(db) : what;
    sqlite3_close(db);
    return nullptr;
  };
  if (rc != SQLITE_OK) return fail("cannot open");
  sqlite3_busy_timeout(db, 2000);
  const bool writable = (flags & SQLITE_OPEN_READWRITE) != 0;
  if (writable && sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr) != SQLITE_OK)
    return fail("cannot set journal");
  if (writable && sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return fail("cannot create tables");
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return fail("cannot check");
  const bool ok = sqlite3_step(st) == SQLITE_ROW &&
                  std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
  sqlite3_finalize(st);
  if (!ok) {
    why = "the file is damaged";
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

std::string aside_name(const std::string& path) {
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
  std::string base = path + ".broken-" + stamp;
  std::string name = base;
  std::error_code ec;
  for (int i = 1; fs::exists(name, ec); ++i) name = base + "-" + std::to_string(i);
  return name;
}

bool move_aside(const std::string& path, std::string& aside) {
  std::error_code ec;
  aside = aside_name(path);
  fs::rename(path, aside, ec);
  if (ec) return false;
  for (const char* side : {"-wal", "-shm"}) {
    std::error_code ignore;
    if (fs::exists(path + side, ignore)) fs::rename(path + side, aside + side, ignore);
  }
  return true;
}

// A store that cannot be written still shows the progress it holds.
// "immutable" lets SQLite read a WAL-mode file without creating its shared-memory
// file, which a folder we may not write to would refuse.
std::string read_only_uri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      uri += hex;
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

std::unique_ptr<PrefStore> copy_into_memory(const std::string& path) {
  auto mem = make_memory_store();
  std::string why;
  sqlite3* db = open_checked(read_only_uri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, why);
  if (!db) return mem;
  for (const char* table : {"prefs", "ad_records"}) {
    sqlite3_stmt* st = nullptr;
    const std::string sql = std::string("SELECT key, value FROM ") + table;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) continue;
    while (sqlite3_step(st) == SQLITE_ROW) {
      const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      if (!k) continue;
      if (table[0] == 'p')
        mem->set_int(k, sqlite3_column_int(st, 1));
      else
        mem->set_ad_record(k, sqlite3_column_int(st, 1));
    }
    sqlite3_finalize(st);
  }
  for (std::string_view table : kRecordTables) {
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT key, value FROM " + std::string(table);
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) continue;
    while (sqlite3_step(st) == SQLITE_ROW) {
      const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      if (k && v) mem->set_record(table, k, v);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return mem;
}

}  // namespace

std::string default_store_path() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/ringbots/prefs.sqlite3";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/ringbots/prefs.sqlite3";
}

std::unique_ptr<PrefStore> open_sqlite_store(const std::string& path, Log& log) {
  std::error_code ec;
  const fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);

  std::string why;
  const bool is_dir = fs::is_directory(path, ec);
  sqlite3* db = is_dir ? nullptr : open_checked(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, why);
  if (db) return std::make_unique<SqliteStore>(db, log);
  if (is_dir) why = "it is a directory";

  const bool unwritable = access(parent.empty() ? "." : parent.c_str(), W_OK) != 0;
  if (unwritable) {
    log.write("prefs: " + path + " cannot be written (" + why +
              "); playing on without saving, the file is left as it is");
    return copy_into_memory(path);
  }

  std::string aside;
  if (!move_aside(path, aside)) {
    log.write("prefs: " + path + " is not a usable save (" + why + ") and could not be moved aside; playing on without saving");
    return make_memory_store();
  }
  log.write("prefs: " + path + " is not a usable save (" + why + "); moved it to " + aside + " and started from defaults");
  db = open_checked(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, why);
  if (db) return std::make_unique<SqliteStore>(db, log);
  log.write("prefs: a new save at " + path + " could not be made (" + why + "); playing on without saving");
  return make_memory_store();
}

}  // namespace eng
