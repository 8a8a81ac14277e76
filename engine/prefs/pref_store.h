#pragma once
// The preference store: signed 32-bit integers under case-sensitive keys, 0 when
// absent. Every write is kept at once; there is no commit call.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Log;

class PrefStore {
 public:
  virtual ~PrefStore() = default;
  virtual int get_int(std::string_view key) const = 0;
  virtual void set_int(std::string_view key, int value) = 0;
  /// The advertising stand-in's own records, kept apart from the progress keys.
  virtual std::optional<int> get_ad_record(std::string_view key) const = 0;
  virtual void set_ad_record(std::string_view key, int value) = 0;
  /// Text records of the tables named in kRecordTables, each kept in a table of its
  /// own apart from the progress keys; absent until written. Another table name is
  /// never stored: it reads as absent and a write to it does nothing.
  virtual std::optional<std::string> get_record(std::string_view table, std::string_view key) const = 0;
  virtual void set_record(std::string_view table, std::string_view key, std::string_view value) = 0;
};

/// The record tables a store keeps: the player's settings and the campaign's figures.
inline constexpr std::string_view kRecordTables[] = {"settings", "campaign"};
bool is_record_table(std::string_view table);

/// For tests and throwaway runs.
std::unique_ptr<PrefStore> make_memory_store();

/// The SQLite file at `path`. A file that cannot be opened as a store is moved aside
/// (never deleted) with one message on `log`, and the game starts from defaults; if
/// even that fails, the run goes on with an in-memory store.
std::unique_ptr<PrefStore> open_sqlite_store(const std::string& path, Log& log);

/// $XDG_DATA_HOME/ringbots/prefs.sqlite3, or ~/.local/share/ringbots/prefs.sqlite3.
std::string default_store_path();

}  // namespace eng
