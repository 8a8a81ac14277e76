#include "engine/prefs/sqlite_file.h"

#include <cstdio>

#include "engine/prefs/pref_store.h"

namespace eng::sqlite_file {

bool has_progress_table(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  const std::string sql = std::string("SELECT name FROM pragma_table_info('") + kProgressTable + "')";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return false;
  std::vector<std::string> columns;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    columns.emplace_back(n ? n : "");
  }
  sqlite3_finalize(st);
  return columns == std::vector<std::string>{"key", "value"};
}

namespace {

// One row of one query, or false when it has none or cannot be run.
bool single_text(sqlite3* db, const char* sql, std::string& out, int& rc) {
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return false;
  rc = sqlite3_step(st);
  const bool row = rc == SQLITE_ROW;
  if (row) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    out = text ? text : "";
  }
  sqlite3_finalize(st);
  return row;
}

// Only what is missing: an existing save is made ready without a write, so a file
// that another program is writing to still opens.
int make_missing_tables(sqlite3* db) {
  std::vector<std::string> names;
  if (!table_names(db, names)) return sqlite3_errcode(db);
  auto make = [&](std::string_view t, const char* value_type) {
    for (const auto& n : names)
      if (n == t) return SQLITE_OK;
    const std::string sql = "CREATE TABLE IF NOT EXISTS " + std::string(t) + "(key TEXT PRIMARY KEY, value " +
                            value_type + " NOT NULL)";
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  };
  for (const char* t : kTables)
    if (const int rc = make(t, "INTEGER"); rc != SQLITE_OK) return rc;
  for (std::string_view t : kRecordTables)
    if (const int rc = make(t, "TEXT"); rc != SQLITE_OK) return rc;
  return SQLITE_OK;
}

}  // namespace

Opened open_checked(const std::string& path, int flags, sqlite3*& db, std::string& why) {
  db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  auto fail = [&](int code, const char* what) {
    why = db && sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errmsg(db) : what;
    sqlite3_close(db);
    db = nullptr;
    return is_busy(code) ? Opened::Busy : Opened::Broken;
  };
  if (rc != SQLITE_OK) return fail(rc, "cannot open");
  // Never wait inside a frame: a busy file is retried by the caller.
  sqlite3_busy_timeout(db, 0);
  const bool writable = (flags & SQLITE_OPEN_READWRITE) != 0;
  std::string mode;
  if (writable && !single_text(db, "PRAGMA journal_mode=WAL", mode, rc)) return fail(rc, "cannot set journal");
  if (writable && (rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(rc, "cannot set journal");
  if (writable && (rc = make_missing_tables(db)) != SQLITE_OK) return fail(rc, "cannot create tables");
  std::string verdict;
  if (!single_text(db, "PRAGMA quick_check", verdict, rc)) return fail(rc, "cannot check");
  if (verdict != "ok") {
    sqlite3_close(db);
    db = nullptr;
    why = "the file is damaged";
    return Opened::Broken;
  }
  return Opened::Ok;
}

Values read_table(sqlite3* db, const char* table) {
  Values into;
  sqlite3_stmt* st = nullptr;
  const std::string sql = std::string("SELECT key, value FROM ") + table;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return into;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (k) into[k] = sqlite3_column_int(st, 1);
  }
  sqlite3_finalize(st);
  return into;
}

Texts read_texts(sqlite3* db, std::string_view table) {
  Texts into;
  if (!is_record_table(table)) return into;  // only our own names reach the SQL
  sqlite3_stmt* st = nullptr;
  const std::string sql = "SELECT key, value FROM " + std::string(table);
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return into;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    if (k && v) into[k] = v;
  }
  sqlite3_finalize(st);
  return into;
}

bool table_names(sqlite3* db, std::vector<std::string>& names) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", -1,
                         &st, nullptr) != SQLITE_OK)
    return false;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (n) names.emplace_back(n);
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

std::string immutable_uri(const std::string& path) {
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

}  // namespace eng::sqlite_file
