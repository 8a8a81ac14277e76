#pragma once
// Another program on a save file (a backup tool, the player's own sqlite3 shell),
// through a connection of its own: it can hold the file's write lock and read the
// progress table as it stands in the file.

#include <sqlite3.h>

#include <map>
#include <string>

namespace test {

class OtherProgram {
 public:
  explicit OtherProgram(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~OtherProgram() { sqlite3_close(db_); }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  /// BEGIN EXCLUSIVE: no one else writes until release.
  bool lock() { return sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK; }
  void release() { sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr); }

  std::map<std::string, int> prefs() const {
    std::map<std::string, int> out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
      out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int(st, 1);
    sqlite3_finalize(st);
    return out;
  }
  /// One key, 0 when absent.
  int value(const std::string& key) const {
    const auto all = prefs();
    const auto it = all.find(key);
    return it == all.end() ? 0 : it->second;
  }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace test
