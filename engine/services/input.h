#pragma once
// Input state the components read: the virtual joystick axes and held keys.

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace eng {

class Input {
 public:
  /// "Horizontal" or "Vertical", -1 to 1; 0 for an axis nobody set.
  float axis(std::string_view name) const;
  void set_axis(const std::string& name, float value);
  bool key_held(std::string_view key) const;
  void set_key(const std::string& key, bool held);
  void clear();

 private:
  std::map<std::string, float, std::less<>> axes_;
  std::set<std::string, std::less<>> keys_;
};

}  // namespace eng
