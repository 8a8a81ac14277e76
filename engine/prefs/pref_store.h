#pragma once
// The preference store: signed 32-bit integers under case-sensitive keys, 0 when
// absent. Reads come from memory, so they never wait. A write is kept at once in
// memory and committed to the file at once when it can be; when the file is busy
// (another program holds it) the store keeps the write and commits it, in order, on
// a later frame. The game has no commit call; the engine calls commit_pending once a
// frame and the program calls finish at a clean quit.
//
//   eng::Log log;
//   auto store = eng::open_sqlite_store(path, log);
//   store->set_int("LevelCashPref", 950);  // in the file, or pending and said so
//   store->commit_pending();               // every frame: never waits
//   if (!store->finish()) { /* the log said plainly what was not saved */ }

#include <functional>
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

  /// Tries once, without waiting, to commit the writes the file could not take yet.
  virtual void commit_pending() {}
  /// At a clean quit: waits a bounded time for the file to take what is pending.
  /// False when something could not be saved; the log has said what.
  virtual bool finish() { return true; }
  /// Writes kept in memory that the file does not hold yet.
  virtual int pending_writes() const { return 0; }
};

/// The record tables a store keeps: the player's settings and the campaign's figures.
inline constexpr std::string_view kRecordTables[] = {"settings", "campaign"};
bool is_record_table(std::string_view table);

/// For tests and throwaway runs.
std::unique_ptr<PrefStore> make_memory_store();

/// The store's sense of real time, for its bounded waits. Tests pass a clock that
/// moves only when it is waited on.
struct StoreClock {
  std::function<double()> now;       ///< seconds, any origin
  std::function<void(double)> wait;  ///< rests this many seconds
  /// How long the store waits for a busy file outside a frame: when it opens, and
  /// in finish().
  double busy_wait = 5.0;
  static StoreClock real();
};

/// The SQLite file at `path`. Only this program's own saves are ever changed:
/// - a path that is no save of ours (see why_not_a_save) is left as it is and the
///   run goes on without saving;
/// - a save whose lock this copy cannot take (another copy of the game has it, or the
///   lock file cannot be made) is read, never written: the run goes on without saving;
/// - a save that cannot be used now (an I/O error, a full disk, a side file in the
///   way, a read-only file) is read as far as it can be and left as it is;
/// - only a regular file whose bytes do not read as a save is moved aside (never
///   deleted), and the game starts from defaults.
/// Each of these says so once through Log::warn. A save deleted or replaced while the
/// game runs is made again at the next write, with every value the store holds.
std::unique_ptr<PrefStore> open_sqlite_store(const std::string& path, Log& log,
                                             const StoreClock& clock = StoreClock::real());

/// Why `path` must never be used, moved or changed as a save: empty, a directory, a
/// symbolic link, a device or other special file, or a readable SQLite database that
/// holds another program's tables. Empty when it may be used.
std::string why_not_a_save(const std::string& path);

/// $XDG_DATA_HOME/ringbots/prefs.sqlite3, or ~/.local/share/ringbots/prefs.sqlite3
/// (see user_folder); empty without a home folder, `note` then saying so.
std::string default_store_path(std::string* note = nullptr);

}  // namespace eng
