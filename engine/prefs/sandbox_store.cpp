/*
 * Sends each read and write either straight to the wrapped save or through three maps in memory,
 * depending on open_. While open, writes land in the maps, and reads look there first and fall
 * back to the save for a key they lack. Both open and close empty the maps, so one session's
 * values never show in the next.
 */
#include "engine/prefs/sandbox_store.h"

namespace eng {

void SandboxStore::open(const std::vector<std::pair<std::string, int>>& values) {
  ints_.clear();
  ad_records_.clear();
  records_.clear();
  // A key given twice keeps its last value.
  for (const auto& [key, value] : values) ints_[key] = value;
  open_ = true;
}

void SandboxStore::close() {
  open_ = false;
  ints_.clear();
  ad_records_.clear();
  records_.clear();
}

int SandboxStore::get_int(std::string_view key) const {
  if (!open_) return save_.get_int(key);
  auto it = ints_.find(key);
  // A key neither given to open nor written since shows the save's value, not 0.
  return it != ints_.end() ? it->second : save_.get_int(key);
}

void SandboxStore::set_int(std::string_view key, int value) {
  if (open_)
    ints_[std::string(key)] = value;
  else
    save_.set_int(key, value);
}

std::optional<int> SandboxStore::get_ad_record(std::string_view key) const {
  if (!open_) return save_.get_ad_record(key);
  auto it = ad_records_.find(key);
  return it != ad_records_.end() ? std::optional<int>(it->second) : save_.get_ad_record(key);
}

void SandboxStore::set_ad_record(std::string_view key, int value) {
  if (open_)
    ad_records_[std::string(key)] = value;
  else
    save_.set_ad_record(key, value);
}

std::optional<std::string> SandboxStore::get_record(std::string_view table, std::string_view key) const {
  if (!open_) return save_.get_record(table, key);
  auto it = records_.find(std::make_pair(std::string(table), std::string(key)));
  return it != records_.end() ? std::optional<std::string>(it->second) : save_.get_record(table, key);
}

void SandboxStore::set_record(std::string_view table, std::string_view key, std::string_view value) {
  if (!open_) return save_.set_record(table, key, value);
  // The maps would take any table name, so without this check an unknown one would read back here.
  if (is_record_table(table)) records_[{std::string(table), std::string(key)}] = std::string(value);
}

}  // namespace eng
