#include "engine/services/static_value.h"

namespace eng {

StaticRegistry& statics() {
  // Built on first use: statics register themselves during static initialisation.
  static StaticRegistry registry;
  return registry;
}

std::optional<std::string> StaticRegistry::get(std::string_view name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return std::nullopt;
  return it->second.get();
}

std::string StaticRegistry::set(std::string_view name, std::string_view text) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return "unknown name " + std::string(name);
  if (!it->second.set(text)) return "bad value for " + std::string(name) + ": " + std::string(text);
  return {};
}

std::vector<std::pair<std::string, std::string>> StaticRegistry::snapshot() const {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(entries_.size());
  for (const auto& [name, e] : entries_) out.emplace_back(name, e.exact());
  return out;
}

void StaticRegistry::restore(const std::vector<std::pair<std::string, std::string>>& values) const {
  for (const auto& [name, text] : values) set(name, text);
}

void StaticRegistry::reset_all() const {
  for (const auto& [name, e] : entries_) e.reset();
}

}  // namespace eng
