/*
 * Looks a console name up in one sorted map and runs the callback stored with it, answering an
 * unknown name with a message instead of failing.
 */
#include "engine/services/static_value.h"

namespace eng {

NameRegistry& names() {
  // Built on first use: statics register themselves during static initialisation.
  static NameRegistry registry;
  return registry;
}

Reading NameRegistry::get(const Engine& engine, std::string_view name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return {false, "unknown name " + std::string(name)};
  return it->second.get(engine);
}

std::string NameRegistry::set(Engine& engine, std::string_view name, std::string_view text) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return "unknown name " + std::string(name);
  return it->second.set(engine, text);
}

// The map's order makes the list come out sorted by name, whatever order the statics registered
// in.
std::vector<std::pair<std::string, std::string>> NameRegistry::snapshot() const {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(entries_.size());
  for (const auto& [name, e] : entries_)
    if (e.exact) out.emplace_back(name, e.exact());
  return out;
}

void NameRegistry::restore(const std::vector<std::pair<std::string, std::string>>& values) const {
  for (const auto& [name, text] : values) {
    auto it = entries_.find(name);
    // A name that is not registered, has no restore callback or carries text that does not parse
    // is passed over, and the rest still go back.
    if (it != entries_.end() && it->second.restore) it->second.restore(text);
  }
}

void NameRegistry::reset_all() const {
  for (const auto& [name, e] : entries_)
    if (e.reset) e.reset();
}

}  // namespace eng
