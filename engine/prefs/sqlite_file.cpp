/*
 * Opens, checks and reads SQLite save files. open_checked is the gate: it runs an integrity check,
 * refuses table shapes the game does not accept, and only then, on a writable connection, sets the
 * journal mode and adds missing tables. Failures are sorted into busy, broken or unavailable, and
 * the connection is closed on each of them. read_table and read_texts load whole tables into maps,
 * and integers that do not fit are gathered for report_bad_values.
 */
#include "engine/prefs/sqlite_file.h"

#include <cstdint>
#include <cstdio>

#include "engine/prefs/pref_store.h"
#include "engine/services/log.h"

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
  // Names and order must both match. A missing table yields no rows, so the empty list compares
  // unequal and the answer is false.
  return columns == std::vector<std::string>{"key", "value"};
}

namespace {

// One row of one query, or false when it has none or cannot be run.
bool single_text(sqlite3* db, const char* sql, std::string& out, int& rc) {
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return false;
  // rc keeps the step's result for the caller to judge: SQLITE_DONE when there was no row,
  // otherwise the error.
  rc = sqlite3_step(st);
  const bool row = rc == SQLITE_ROW;
  if (row) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // The text belongs to the statement and is gone once it is finalized, so it is copied first.
    out = text ? text : "";
  }
  sqlite3_finalize(st);
  return row;
}

// The first row's two text columns for `sql` with `name` bound to ?1.
bool row_for(sqlite3* db, const char* sql, std::string_view name, std::string& a, std::string& b) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
  // SQLITE_STATIC makes no copy, so name's bytes must last until the finalize below. The length is
  // passed because a string_view need not end in a zero byte.
  sqlite3_bind_text(st, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
  const bool row = sqlite3_step(st) == SQLITE_ROW;
  if (row) {
    const auto* x = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    const auto* y = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    a = x ? x : "";
    b = y ? y : "";
  }
  sqlite3_finalize(st);
  return row;
}

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Gives the first reason to refuse the table's shape, or an empty string to accept it. A name that
// is not in the schema is accepted, because make_missing_tables can still create it.
std::string table_problem(sqlite3* db, std::string_view table) {
  std::string type, sql;
  if (!row_for(db, "SELECT type, sql FROM sqlite_master WHERE name = ?1", table, type, sql)) return {};
  const std::string t(table);
  if (type != "table") return "its " + t + " is a " + type + ", not a table";
  // This searches the text of the stored CREATE statement, so the word refuses the table wherever
  // it stands, even inside a longer column name.
  if (lower(sql).find("check") != std::string::npos) return "its table " + t + " has a CHECK rule";
  std::string trigger, unused;
  if (row_for(db, "SELECT name, type FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?1", table, trigger, unused))
    return "its table " + t + " has a trigger";
  sqlite3_stmt* st = nullptr;
  const std::string info = "SELECT name, pk FROM pragma_table_info('" + t + "')";
  if (sqlite3_prepare_v2(db, info.c_str(), -1, &st, nullptr) != SQLITE_OK) return "its table " + t + " cannot be read";
  std::vector<std::string> columns;
  bool key_is_primary = false, other_primary = false;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    columns.emplace_back(n ? n : "");
    // pk is 0 for a column outside the primary key, otherwise its place in the key counted from 1.
    // A key over both columns therefore sets other_primary too and is refused below.
    const bool pk = sqlite3_column_int(st, 1) != 0;
    (columns.back() == "key" ? key_is_primary : other_primary) |= pk;
  }
  sqlite3_finalize(st);
  if (columns != std::vector<std::string>{"key", "value"}) return "its table " + t + " has other columns";
  if (!key_is_primary || other_primary) return "its table " + t + " has no primary key on key";
  return {};
}

// Only what is missing: an existing save is made ready without a write, so a file
// that another program is writing to still opens.
int make_missing_tables(sqlite3* db) {
  std::vector<std::string> names;
  if (!table_names(db, names)) return sqlite3_errcode(db);
  auto make = [&](std::string_view t, const char* value_type) {
    for (const auto& n : names)
      if (n == t) return SQLITE_OK;
    // IF NOT EXISTS still matters after the name check: the list may be out of date by now, and
    // SQLite ignores case in table names where the comparison above does not.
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

// Only bytes that do not read as a database make a file broken; an I/O error, a
// full disk or a side file that cannot be made says nothing about the save itself.
Opened verdict_of(int rc) {
  if (is_busy(rc)) return Opened::Busy;
  // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779
  // & 0xff is 11, SQLITE_CORRUPT.
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Opened::Broken : Opened::Unavailable;
}

}  // namespace

std::string unwritable_shape(sqlite3* db) {
  for (std::string_view t : kTables)
    if (std::string why = table_problem(db, t); !why.empty()) return why;
  for (std::string_view t : kRecordTables)
    if (std::string why = table_problem(db, t); !why.empty()) return why;
  return {};
}

// On Ok the caller owns db and must close it. On any other result db is null and why holds the
// reason.
Opened open_checked(const std::string& path, int flags, sqlite3*& db, std::string& why) {
  db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  auto fail = [&](int code, const char* what) {
    // The message lives in the connection, so it must be copied before the close. The fallback
    // text serves when SQLite recorded no error, as when a query simply gave no row.
    why = db && sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errmsg(db) : what;
    sqlite3_close(db);
    db = nullptr;
    return verdict_of(code);
  };
  auto refuse = [&](std::string reason, Opened verdict) {
    why = std::move(reason);
    sqlite3_close(db);
    db = nullptr;
    return verdict;
  };
  if (rc != SQLITE_OK) return fail(rc, "cannot open");
  // Never wait inside a frame: a busy file is retried by the caller.
  sqlite3_busy_timeout(db, 0);
  // Read before anything is written: a damaged file is kept aside as the player left it.
  std::string verdict;
  // SQLite does not read the file's content on opening, so a file that is no database usually
  // shows itself here, with SQLITE_NOTADB.
  if (!single_text(db, "PRAGMA quick_check", verdict, rc)) return fail(rc, "cannot check");
  if (verdict != "ok") return refuse("the file is damaged", Opened::Broken);
  // The verdict is Unavailable, not Broken, because the database itself passed its check and only
  // its tables are unsuitable.
  if (std::string shape = unwritable_shape(db); !shape.empty())
    return refuse("the game cannot write it: " + shape, Opened::Unavailable);
  const bool writable = (flags & SQLITE_OPEN_READWRITE) != 0;
  if (!writable) return Opened::Ok;
  // The flags alone do not settle this: SQLite falls back to a read-only connection when the
  // system denies writing.
  if (sqlite3_db_readonly(db, "main") == 1) return refuse("the file is read-only", Opened::Unavailable);
  std::string mode;
  // Switching to WAL is recorded in the file itself, so it has to come after the checks. The
  // synchronous setting belongs to the connection and is set on every writable open.
  if (!single_text(db, "PRAGMA journal_mode=WAL", mode, rc)) return fail(rc, "cannot set journal");
  if ((rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
    return fail(rc, "cannot set journal");
  if ((rc = make_missing_tables(db)) != SQLITE_OK) return fail(rc, "cannot create tables");
  return Opened::Ok;
}

Values read_table(sqlite3* db, const char* table, std::vector<std::string>* bad) {
  Values into;
  sqlite3_stmt* st = nullptr;
  const std::string sql = std::string("SELECT key, value FROM ") + table;
  // A failed prepare gives the same empty map as an empty table, so the caller cannot tell them
  // apart from the result.
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return into;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // SQLite allows NULL in a TEXT primary key, and such a row has no name to store it under.
    if (!k) continue;
    // Read whole, in 64 bits: a value that is no 32-bit integer is not cut to one.
    const bool integer = sqlite3_column_type(st, 1) == SQLITE_INTEGER;  // before any conversion
    const sqlite3_int64 v = integer ? sqlite3_column_int64(st, 1) : 0;
    // A stored 2147483648 is an integer but one past INT32_MAX, so it goes to bad and gets no
    // entry in the map. bad may be null, and then such values are skipped silently.
    if (integer && v >= INT32_MIN && v <= INT32_MAX) {
      into[k] = static_cast<int>(v);
    } else if (bad) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
      std::string shown = text ? text : "nothing";
      // Only the value is shortened, to 40 bytes, so one long text cannot flood the warning.
      if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
      bad->push_back(std::string(k) + " (" + shown + ")");
    }
  }
  sqlite3_finalize(st);
  return into;
}

void report_bad_values(Log& log, const std::string& path, const std::vector<std::string>& bad) {
  if (bad.empty()) return;
  std::string list;
  // All bad values are joined into one warning instead of one each.
  for (const std::string& b : bad) list += (list.empty() ? "" : ", ") + b;
  log.warn("prefs: " + path + " holds values that are no whole numbers from -2147483648 to 2147483647: " + list +
               "; they read as 0",
           "Some saved values were unreadable and read as 0");
}

Texts read_texts(sqlite3* db, std::string_view table) {
  Texts into;
  if (!is_record_table(table)) return into;  // only our own names reach the SQL
  sqlite3_stmt* st = nullptr;
  // A table name cannot be bound as a parameter, so it is joined into the SQL text.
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
  // Only SQLITE_DONE means the list is complete. After an error partway, names keeps what was read
  // so far and the result is false.
  return rc == SQLITE_DONE;
}

std::string immutable_uri(const std::string& path) {
  std::string uri = "file:";
  for (char c : path) {
    // In a URI these three would start an escape, the query or the fragment, and the path would be
    // cut or changed. For example, a#1?.db becomes file:a%231%3F.db?immutable=1.
    if (c == '%' || c == '?' || c == '#') {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
      uri += hex;
    } else {
      uri += c;
    }
  }
  // With immutable=1 SQLite takes no locks and does not look for changes, so the file must stay
  // unchanged while it is open. The connection has to be opened with URI names enabled.
  return uri + "?immutable=1";
}

}  // namespace eng::sqlite_file
