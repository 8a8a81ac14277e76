#pragma once
// Program statics: shared state that outlives scenes (the fight state, flags that one
// component raises and another lowers). Declaring one gives it its program-start
// value, a name for the console ("scriptManager.health_A") and a place in
// reset_all(), so the three can never disagree.
//
//   class scriptManager : public eng::Component {
//    public:
//     static inline eng::Static<float> health_A{"scriptManager.health_A", 100.0f};
//   };
//   scriptManager::health_A -= 3;   if (scriptManager::isWin) ...

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/named_values.h"

namespace eng {

class StaticRegistry {
 public:
  struct Entry {
    std::function<std::string()> get;
    std::function<bool(std::string_view)> set;
    std::function<void()> reset;
    /// The value written so that set() gives back exactly the same value.
    std::function<std::string()> exact;
  };
  void add(std::string name, Entry entry) { entries_[std::move(name)] = std::move(entry); }
  std::optional<std::string> get(std::string_view name) const;
  /// "" on success, else why not.
  std::string set(std::string_view name, std::string_view text) const;
  bool has(std::string_view name) const { return entries_.find(name) != entries_.end(); }
  /// Every static back to its program-start value.
  void reset_all() const;
  /// Every static's exact value, by name in name order; restore() puts them back.
  std::vector<std::pair<std::string, std::string>> snapshot() const;
  void restore(const std::vector<std::pair<std::string, std::string>>& values) const;

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

/// The one registry of the program's statics.
StaticRegistry& statics();

template <class T>
class Static {
 public:
  Static(const char* name, T initial) : value_(initial) {
    statics().add(name, {[this] { return format_value(value_); },
                         [this](std::string_view text) { return parse_into(text); },
                         [this, initial] { value_ = initial; },
                         [this] {
                           if constexpr (std::is_same_v<T, float>) {
                             char buf[32];
                             std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value_));
                             return std::string(buf);
                           } else {
                             return format_value(value_);
                           }
                         }});
  }
  Static(const Static&) = delete;
  Static& operator=(const Static&) = delete;

  operator T() const { return value_; }
  T get() const { return value_; }
  Static& operator=(T v) {
    value_ = v;
    return *this;
  }
  Static& operator+=(T v) {
    value_ += v;
    return *this;
  }
  Static& operator-=(T v) {
    value_ -= v;
    return *this;
  }

 private:
  bool parse_into(std::string_view text) {
    std::optional<T> v;
    if constexpr (std::is_same_v<T, bool>)
      v = parse_bool(text);
    else if constexpr (std::is_same_v<T, int>)
      v = parse_int(text);
    else
      v = parse_float(text);
    if (v) value_ = *v;
    return v.has_value();
  }
  T value_;
};

}  // namespace eng
