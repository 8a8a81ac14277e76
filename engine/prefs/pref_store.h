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
};

/// For tests and throwaway runs.
std::unique_ptr<PrefStore> make_memory_store();

/// The SQLite file at `path`. A file that cannot be opened as a store is moved aside
/// (never deleted) with one message on `log`, and the game starts from defaults; if
/// even that fails, the run goes on with an in-memory store.
std::unique_ptr<PrefStore> open_sqlite_store(const std::string& path, Log& log);

/// $XDG_DATA_HOME/ringbots/prefs.sqlite3, or ~/.local/share/ringbots/prefs.sqlite3.
std::string default_store_path();

}  // namespace eng
