#pragma once
// What the store knows about its SQLite file: its tables, how it is opened and
// checked, and how its rows are read. Internal to engine/prefs.

#include <sqlite3.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Log;
}

namespace eng::sqlite_file {

using Values = std::map<std::string, int, std::less<>>;
using Texts = std::map<std::string, std::string, std::less<>>;

/// The tables of a save, each `key TEXT PRIMARY KEY, value INTEGER NOT NULL`.
inline constexpr const char* kProgressTable = "prefs";
inline constexpr const char* kAdTable = "ad_records";
inline constexpr const char* kTables[] = {kProgressTable, kAdTable};

/// Whether the database holds the progress table as this game makes it (exactly
/// the columns key and value): a save of ours, whatever other tables a later
/// version of the game has added beside it.
bool has_progress_table(sqlite3* db);

/// Why the game could not write a save's tables as they are (a view in the place of
/// a table, a key that is no primary key, a CHECK, a trigger); empty when it can.
/// Tables not there yet are fine: they are made.
std::string unwritable_shape(sqlite3* db);

enum class Opened {
  Ok,
  Busy,         ///< another program holds the file's lock: nothing is known about its state
  Broken,       ///< its bytes cannot be read as a save: `why` says why
  Unavailable,  ///< the file may be sound but cannot be used now (an I/O error, a full
                ///< disk, a side file in the way, a shape we cannot write): `why` says why
};

/// Opens `path` (a file name, or a URI with SQLITE_OPEN_URI) and checks it: the
/// integrity check and the tables' shape come before anything is written. A writable
/// open then goes to WAL and makes any missing table. On Ok `db` is the open handle.
Opened open_checked(const std::string& path, int flags, sqlite3*& db, std::string& why);

/// Every row of `table` that holds a signed 32-bit integer; a missing table reads as
/// empty. Any other value (text, a real, a number past 32 bits) is left out and
/// named in `bad` as "KEY (VALUE)".
Values read_table(sqlite3* db, const char* table, std::vector<std::string>* bad = nullptr);
/// Says once, through `log`, which values of the save at `path` read as absent.
void report_bad_values(Log& log, const std::string& path, const std::vector<std::string>& bad);
/// Every row of one of the record tables (`key TEXT PRIMARY KEY, value TEXT NOT NULL`,
/// named in kRecordTables); a missing table reads as empty.
Texts read_texts(sqlite3* db, std::string_view table);

/// The names of the tables in the database (none when it cannot be read).
bool table_names(sqlite3* db, std::vector<std::string>& names);

/// A URI that reads `path` without locking or creating anything beside it.
std::string immutable_uri(const std::string& path);

/// SQLITE_BUSY or SQLITE_LOCKED, with any extended code.
inline bool is_busy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

}  // namespace eng::sqlite_file
