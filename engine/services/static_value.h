#pragma once
// Program statics: shared state that outlives scenes (the fight state, flags that one
// component raises and another lowers). Declaring one gives it its program-start
// value, a name for the console ("scriptManager.health_A") and a place in
// reset_all(), so the three can never disagree.
//
// The same registry holds every other console name: the engine adds its own values
// ("time.scale", "scene.active", "camera.fov"), read and written on a given engine.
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

class Engine;

/// One console value read now: its text, or why it cannot be read.
struct Reading {
  bool ok = false;
  std::string text;
};

/// Every console name, by name.
class NameRegistry {
 public:
  struct Entry {
    std::function<Reading(const Engine&)> get;
    /// "" on success, else why not.
    std::function<std::string(Engine&, std::string_view)> set;
    /// Back to the program-start value; statics only.
    std::function<void()> reset;
    /// The value written so that restore() gives back exactly the same value; statics only.
    std::function<std::string()> exact;
    /// Puts back a value exact() wrote; false if the text does not parse. Statics only.
    std::function<bool(std::string_view)> restore;
  };
  void add(std::string name, Entry entry) { entries_[std::move(name)] = std::move(entry); }
  /// An unknown name reads as {false, "unknown name NAME"}.
  Reading get(const Engine& engine, std::string_view name) const;
  /// "" on success, else why not.
  std::string set(Engine& engine, std::string_view name, std::string_view text) const;
  bool has(std::string_view name) const { return entries_.find(name) != entries_.end(); }
  /// Every static back to its program-start value.
  void reset_all() const;
  /// Every static's exact value, by name in name order; restore() puts them back
  /// (the engine's own names are not statics and are left out).
  std::vector<std::pair<std::string, std::string>> snapshot() const;
  void restore(const std::vector<std::pair<std::string, std::string>>& values) const;

 private:
  std::map<std::string, Entry, std::less<>> entries_;
};

/// The one registry of console names.
NameRegistry& names();

template <class T>
class Static {
 public:
  Static(const char* name, T initial) : value_(initial) {
    names().add(name, {[this](const Engine&) { return Reading{true, format_value(value_)}; },
                       [this, name](Engine&, std::string_view text) {
                         return parse_into(text) ? std::string{}
                                                 : "bad value for " + std::string(name) + ": " + std::string(text);
                       },
                       [this, initial] { value_ = initial; },
                       [this] {
                         if constexpr (std::is_same_v<T, float>) {
                           char buf[32];
                           std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value_));
                           return std::string(buf);
                         } else {
                           return format_value(value_);
                         }
                       },
                       [this](std::string_view text) { return parse_into(text); }});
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
