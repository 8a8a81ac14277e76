// The SQLite preference store. WAL with synchronous=NORMAL: a write is one small
// transaction that survives a crash of the process (only a power cut can lose the
// last writes), at a few microseconds instead of an fsync per write.
//
// A write the file cannot take now (another program holds its lock, the disk is
// full) is never dropped: it stays pending, in order, and the engine's frame retries
// it without waiting. The player hears of it once, and once more when it is saved.

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "engine/prefs/sqlite_store.h"
#include "engine/prefs/sqlite_file.h"
#include "engine/services/folders.h"
#include "engine/services/log.h"

namespace eng {

namespace {

namespace fs = std::filesystem;
using sqlite_file::Texts;
using sqlite_file::Values;

class SqliteStore final : public PrefStore {
 public:
  SqliteStore(std::string path, sqlite3* db, SaveLock lock, Log& log, const StoreClock& clock)
      : path_(std::move(path)), db_(db), lock_(std::move(lock)), log_(log), clock_(clock) {
    std::vector<std::string> bad;
    values_ = sqlite_file::read_table(db_, sqlite_file::kProgressTable, &bad);
    ads_ = sqlite_file::read_table(db_, sqlite_file::kAdTable, &bad);
    sqlite_file::report_bad_values(log_, path_, bad);
    for (std::string_view table : kRecordTables) records_[std::string(table)].texts = sqlite_file::read_texts(db_, table);
    start_file();
  }
  ~SqliteStore() override {
    // Not a clean quit (or finish was never called): one last try, no waiting.
    if (!pending_.empty() && !try_commit()) report_lost();
    close_file();
  }

  int get_int(std::string_view key) const override {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
  }
  void set_int(std::string_view key, int value) override {
    values_[std::string(key)] = value;
    write(Table::Progress, key, value);
  }
  std::optional<int> get_ad_record(std::string_view key) const override {
    auto it = ads_.find(key);
    if (it == ads_.end()) return std::nullopt;
    return it->second;
  }
  void set_ad_record(std::string_view key, int value) override {
    ads_[std::string(key)] = value;
    write(Table::Ads, key, value);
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
    write(Table::Record, key, 0, std::string(table), std::string(value));
  }

  void commit_pending() override {
    if (!pending_.empty()) try_commit();
  }

  bool finish() override {
    if (pending_.empty()) return true;
    const double start = clock_.now();
    while (!try_commit()) {
      if (stopped_ || clock_.now() - start >= clock_.busy_wait) {
        report_lost();
        return false;
      }
      clock_.wait(kQuitRetry);
    }
    return true;
  }

  int pending_writes() const override { return static_cast<int>(pending_.size()); }

 private:
  enum class Table { Progress, Ads, Record };
  struct Write {
    Table table;
    std::string key;
    int value;
    std::string record;  // for Table::Record: which record table, and the text
    std::string text;
  };
  struct Record {
    Texts texts;
    sqlite3_stmt* put = nullptr;
  };
  static constexpr double kQuitRetry = 0.05;

  void prepare(sqlite3_stmt*& st, const char* sql) { sqlite3_prepare_v2(db_, sql, -1, &st, nullptr); }

  // The statements on the open file, and which file it is.
  void start_file() {
    prepare(put_pref_, "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2");
    prepare(put_ad_, "INSERT INTO ad_records(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2");
    for (auto& [table, r] : records_)
      prepare(r.put,
              ("INSERT INTO " + table + "(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2").c_str());
    prepare(begin_, "BEGIN IMMEDIATE");
    prepare(commit_, "COMMIT");
    struct stat st {};
    if (lstat(path_.c_str(), &st) == 0) file_ = {st.st_dev, st.st_ino};
  }

  void close_file() {
    for (sqlite3_stmt** st : {&put_pref_, &put_ad_, &begin_, &commit_}) sqlite3_finalize(std::exchange(*st, nullptr));
    for (auto& [name, r] : records_) sqlite3_finalize(std::exchange(r.put, nullptr));
    sqlite3_close(std::exchange(db_, nullptr));
  }

  bool still_the_open_file() const {
    struct stat st {};
    return lstat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && std::pair(st.st_dev, st.st_ino) == file_ &&
           lock_.still_at(path_);
  }

  // A save deleted or replaced while the game runs is made again where it was, with
  // every value the game holds, rather than writing on to a file nobody will read.
  // False when it cannot be: the store then keeps what it is told and saves no more.
  bool follow_the_path() {
    if (stopped_) return false;
    if (still_the_open_file()) return true;
    close_file();
    std::string why = why_not_a_save(path_);
    if (why.empty() && !lock_.still_at(path_)) {
      make_private_folders(fs::path(path_).parent_path().string());
      SaveLock fresh;
      const auto taken = fresh.take(path_);
      if (taken == SaveLock::Result::Taken)
        lock_ = std::move(fresh);
      else
        why = taken == SaveLock::Result::InUse ? "another copy of RingBots has it now" : fresh.why();
    }
    sqlite3* db = nullptr;
    if (why.empty() && sqlite_file::open_checked(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db, why) !=
                           sqlite_file::Opened::Ok && why.empty())
      why = "it cannot be opened";
    if (!why.empty()) {
      stopped_ = true;
      reason_ = "the save file was deleted or replaced";
      log_.warn("prefs: the save " + path_ + " was deleted or replaced while the game ran and cannot be made again (" +
                    why + "); playing on without saving",
                "Not saving: the save file was deleted or replaced");
      return false;
    }
    db_ = db;
    start_file();
    pending_.clear();
    for (const auto& [k, v] : values_) pending_.push_back({Table::Progress, k, v, {}, {}});
    for (const auto& [k, v] : ads_) pending_.push_back({Table::Ads, k, v, {}, {}});
    for (const auto& [table, r] : records_)
      for (const auto& [k, v] : r.texts) pending_.push_back({Table::Record, k, 0, table, v});
    log_.warn("prefs: the save " + path_ + " was deleted or replaced while the game ran; it is made again there with all the progress the game holds",
              "The save file had gone: it is made again with all progress");
    return true;
  }

  void write(Table table, std::string_view key, int value, std::string record = {}, std::string text = {}) {
    // A key written again while pending needs only its newest value; it moves to
    // the end, so the file takes the writes in the order of their last change.
    auto same = [&](const Write& w) { return w.table == table && w.key == key && w.record == record; };
    pending_.erase(std::remove_if(pending_.begin(), pending_.end(), same), pending_.end());
    pending_.push_back({table, std::string(key), value, std::move(record), std::move(text)});
    // While the file is busy the next frame retries; trying on every write as well
    // would only fail again.
    if (!busy_) try_commit();
  }

  // Commits every pending write in one transaction; on any failure none of them.
  bool try_commit() {
    if (!follow_the_path()) return false;
    const int rc = run_transaction();
    if (rc == SQLITE_OK) {
      pending_.clear();
      if (busy_) {
        busy_ = false;
        log_.warn("prefs: the save file took the waiting changes; all progress is saved",
                  "The save file is free again: all progress is saved");
      }
      return true;
    }
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    reason_ = sqlite3_errstr(rc);
    if (!busy_) {
      busy_ = true;
      log_.warn("prefs: progress is not saved yet (" + reason_ +
                    "); the game keeps it and saves it as soon as the save file can be written",
                "Progress is not saved yet (" + reason_ + "): it is kept and saved as soon as the file is free");
    }
    return false;
  }

  int run_transaction() {
    if (!begin_ || !commit_ || !put_pref_ || !put_ad_) return SQLITE_ERROR;
    int rc = step(begin_);
    if (rc != SQLITE_DONE) return rc;
    for (const Write& w : pending_) {
      sqlite3_stmt* st = w.table == Table::Progress ? put_pref_ : w.table == Table::Ads ? put_ad_ : record_put(w.record);
      if (!st) return SQLITE_ERROR;
      sqlite3_bind_text(st, 1, w.key.data(), static_cast<int>(w.key.size()), SQLITE_STATIC);
      if (w.table == Table::Record)
        sqlite3_bind_text(st, 2, w.text.data(), static_cast<int>(w.text.size()), SQLITE_STATIC);
      else
        sqlite3_bind_int(st, 2, w.value);
      rc = step(st);
      if (rc != SQLITE_DONE) return rc;
    }
    rc = step(commit_);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  sqlite3_stmt* record_put(std::string_view table) const {
    auto r = records_.find(table);
    return r == records_.end() ? nullptr : r->second.put;
  }

  static int step(sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc;
  }

  // Said plainly, key by key, so the player knows what the next start will lack.
  void report_lost() {
    std::string lost;
    for (const Write& w : pending_)
      lost += (lost.empty() ? "" : ", ") + w.key + " " + (w.table == Table::Record ? w.text : std::to_string(w.value));
    log_.warn("prefs: could not save progress to " + path_ + " (" + reason_ + "); not saved: " + lost,
              "Progress could not be saved (" + reason_ + ")");
    pending_.clear();
    busy_ = false;
  }

  std::string path_;
  std::pair<dev_t, ino_t> file_{};  // the file open, to notice another one at the path
  bool stopped_ = false;            // the path can no longer be saved to
  sqlite3* db_;
  SaveLock lock_;  // held as long as the file is open for writing
  Log& log_;
  StoreClock clock_;
  Values values_, ads_;
  std::map<std::string, Record, std::less<>> records_;
  std::vector<Write> pending_;
  bool busy_ = false;
  std::string reason_ = "unknown error";
  sqlite3_stmt* put_pref_ = nullptr;
  sqlite3_stmt* put_ad_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
};

}  // namespace

StoreClock StoreClock::real() {
  StoreClock c;
  c.now = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
  c.wait = [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); };
  return c;
}

std::unique_ptr<PrefStore> make_sqlite_store(std::string path, sqlite3* db, SaveLock lock, Log& log,
                                             const StoreClock& clock) {
  return std::make_unique<SqliteStore>(std::move(path), db, std::move(lock), log, clock);
}

}  // namespace eng
