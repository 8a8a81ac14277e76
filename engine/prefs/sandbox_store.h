#pragma once
// A store over the save that can be closed off: while the sandbox is on, every read
// sees the values it was opened with and the writes made since, and no write reaches
// the save. Replays and training run in it, so they can never change the player's
// progress, consent or settings; off, it passes everything straight through.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/pref_store.h"

namespace eng {

class SandboxStore : public PrefStore {
 public:
  explicit SandboxStore(PrefStore& save) : save_(save) {}

  /// Closes the save off. `values` are what the progress keys read from now on (a
  /// key not given reads from the save); ad records and record tables read from the
  /// save until written.
  void open(const std::vector<std::pair<std::string, int>>& values);
  /// Back to the save; what was written in the sandbox is gone.
  void close();
  bool is_open() const { return open_; }

  int get_int(std::string_view key) const override;
  void set_int(std::string_view key, int value) override;
  std::optional<int> get_ad_record(std::string_view key) const override;
  void set_ad_record(std::string_view key, int value) override;
  std::optional<std::string> get_record(std::string_view table, std::string_view key) const override;
  void set_record(std::string_view table, std::string_view key, std::string_view value) override;
  // The save's own pending writes: the sandbox adds none, so these go straight through.
  void commit_pending() override { save_.commit_pending(); }
  bool finish() override { return save_.finish(); }
  int pending_writes() const override { return save_.pending_writes(); }

 private:
  PrefStore& save_;
  bool open_ = false;
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, int, std::less<>> ad_records_;
  std::map<std::pair<std::string, std::string>, std::string, std::less<>> records_;
};

}  // namespace eng
