#pragma once
// The save in the browser: the same SQLite store, on a folder the page keeps in the
// browser's IndexedDB (IDBFS). SQLite writes reach only the in-memory copy of that
// folder; flush() carries them to IndexedDB after the frame that wrote.

#include <memory>
#include <string>

#include "engine/prefs/pref_store.h"

namespace web {

/// Where the page mounts its persistent folder, and the save inside it.
inline constexpr const char* kSaveFolder = "/save";
inline constexpr const char* kSavePath = "/save/prefs.sqlite3";

/// A store that notes its writes, so the page knows when to flush.
class BrowserStore final : public eng::PrefStore {
 public:
  explicit BrowserStore(std::unique_ptr<eng::PrefStore> inner) : inner_(std::move(inner)) {}
  int get_int(std::string_view key) const override { return inner_->get_int(key); }
  void set_int(std::string_view key, int value) override;
  std::optional<int> get_ad_record(std::string_view key) const override { return inner_->get_ad_record(key); }
  void set_ad_record(std::string_view key, int value) override;
  std::optional<std::string> get_record(std::string_view table, std::string_view key) const override {
    return inner_->get_record(table, key);
  }
  void set_record(std::string_view table, std::string_view key, std::string_view value) override;
  // Pending writes: the inner store's, flushed to IndexedDB once they reach the file.
  void commit_pending() override;
  bool finish() override { return inner_->finish(); }
  int pending_writes() const override { return inner_->pending_writes(); }

  /// Starts carrying the writes since the last flush to IndexedDB (asynchronous; a
  /// flush asked for while one runs is done when that one ends).
  static void flush_if_written();
  static void note_written();

 private:
  std::unique_ptr<eng::PrefStore> inner_;
};

}  // namespace web
