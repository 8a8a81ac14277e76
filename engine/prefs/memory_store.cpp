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
    if (it == ads_.end()) return std::nullopt;
    return it->second;
  }
  void set_ad_record(std::string_view key, int value) override { ads_[std::string(key)] = value; }

 private:
  std::map<std::string, int, std::less<>> values_;
  std::map<std::string, int, std::less<>> ads_;
};
}  // namespace

std::unique_ptr<PrefStore> make_memory_store() { return std::make_unique<MemoryStore>(); }

}  // namespace eng
