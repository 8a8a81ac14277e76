#include "engine/services/named_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/compat/charconv.h"

namespace eng {

std::string format_value(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}
std::string format_value(int v) { return std::to_string(v); }
std::string format_value(bool v) { return v ? "true" : "false"; }

std::optional<float> parse_float(std::string_view text) {
  float v = 0;
  auto [p, ec] = compat::from_chars_float(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> parse_int(std::string_view text) {
  int v = 0;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<bool> parse_bool(std::string_view text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

void NamedValues::add(std::string name, float* value) {
  add(std::move(name), [value] { return format_value(*value); },
      [value](std::string_view t) {
        auto v = parse_float(t);
        if (v) *value = *v;
        return v.has_value();
      });
}

void NamedValues::add(std::string name, int* value) {
  add(std::move(name), [value] { return format_value(*value); },
      [value](std::string_view t) {
        auto v = parse_int(t);
        if (v) *value = *v;
        return v.has_value();
      });
}

void NamedValues::add(std::string name, bool* value) {
  add(std::move(name), [value] { return format_value(*value); },
      [value](std::string_view t) {
        auto v = parse_bool(t);
        if (v) *value = *v;
        return v.has_value();
      });
}

void NamedValues::add(std::string name, Getter get, Setter set) {
  entries_[std::move(name)] = Entry{std::move(get), std::move(set)};
}

bool NamedValues::has(std::string_view name) const { return entries_.find(name) != entries_.end(); }

std::optional<std::string> NamedValues::get(std::string_view name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return std::nullopt;
  return it->second.get();
}

std::string NamedValues::set(std::string_view name, std::string_view text) {
  auto it = entries_.find(name);
  if (it == entries_.end()) return "unknown name " + std::string(name);
  if (!it->second.set) return std::string(name) + " is read-only";
  if (!it->second.set(text)) return "bad value for " + std::string(name) + ": " + std::string(text);
  return {};
}

std::vector<std::string> NamedValues::names() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : entries_) out.push_back(k);
  return out;
}

}  // namespace eng
