/*
 * Keeps every preference in three ordered maps owned by the object, so nothing reaches a disk and
 * the base class's do-nothing commit_pending and finish are enough. Integers, ad records and table
 * texts have a map each, so the same key can stand in all three without a clash.
 */
#include <map>

#include "engine/prefs/pref_store.h"

namespace eng {

namespace {
class MemoryStore final : public PrefStore {
 public:
  int get_int(std::string_view key) const override {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
  }
  void set_int(std::string_view key, int value) override { values_[std::string(key)] = value; }
  std::optional<int> get_ad_record(std::string_view key) const override {
    auto it = ads_.find(key);
    // An ad record written as 0 can be told from one never written; get_int reads 0 for both.
    if (it == ads_.end()) return std::nullopt;
    return it->second;
  }
  void set_ad_record(std::string_view key, int value) override { ads_[std::string(key)] = value; }
  std::optional<std::string> get_record(std::string_view table, std::string_view key) const override {
    auto it = records_.find(std::pair<std::string, std::string>(table, key));
    if (it == records_.end()) return std::nullopt;
    return it->second;
  }
  void set_record(std::string_view table, std::string_view key, std::string_view value) override {
    // Dropping unknown tables here is why get_record needs no check: it finds nothing for them.
    if (is_record_table(table)) records_[{std::string(table), std::string(key)}] = std::string(value);
  }

 private:
  std::map<std::pair<std::string, std::string>, std::string> records_;
  std::map<std::string, int, std::less<>> values_;
  std::map<std::string, int, std::less<>> ads_;
};
}  // namespace

bool is_record_table(std::string_view table) {
  for (std::string_view t : kRecordTables)
    if (t == table) return true;
  return false;
}

std::unique_ptr<PrefStore> make_memory_store() { return std::make_unique<MemoryStore>(); }

}  // namespace eng
