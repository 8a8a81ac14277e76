#pragma once
// Input state the components read: the virtual joystick axes and held keys.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

class Input {
 public:
  /// "Horizontal" or "Vertical", -1 to 1; 0 for an axis nobody set.
  float axis(std::string_view name) const;
  void set_axis(const std::string& name, float value);
  bool key_held(std::string_view key) const;
  void set_key(const std::string& key, bool held);
  void clear();

  /// While a component listens (a key being rebound), the next key pressed is kept by
  /// its name as the front end spells it ("J", "Left Shift") instead of pressing a
  /// button; `take_key_press` hands it over once.
  void listen_for_key(bool on) {
    listening_ = on;
    caught_.clear();
  }
  bool listening_for_key() const { return listening_; }
  void catch_key(std::string name) {
    caught_ = std::move(name);
    listening_ = false;
  }
  std::string take_key_press() { return std::exchange(caught_, {}); }

 private:
  std::map<std::string, float, std::less<>> axes_;
  std::set<std::string, std::less<>> keys_;
  bool listening_ = false;
  std::string caught_;
};

}  // namespace eng
