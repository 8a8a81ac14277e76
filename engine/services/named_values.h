#pragma once
// Values the console can read and write by name: statics by "Owner.field", and
// whatever else a front end registers ("time.scale", "camera.fov").

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class NamedValues {
 public:
  using Getter = std::function<std::string()>;
  /// Returns false when the text is not a value of the right kind.
  using Setter = std::function<bool(std::string_view)>;

  void add(std::string name, float* value);
  void add(std::string name, int* value);
  void add(std::string name, bool* value);
  void add(std::string name, Getter get, Setter set = {});

  bool has(std::string_view name) const;
  std::optional<std::string> get(std::string_view name) const;
  /// "" on success, else why not.
  std::string set(std::string_view name, std::string_view text);
  std::vector<std::string> names() const;

 private:
  struct Entry {
    Getter get;
    Setter set;
  };
  std::map<std::string, Entry, std::less<>> entries_;
};

/// Values in the console's format: bools true/false, integers in decimal, floats as %g.
std::string format_value(float v);
std::string format_value(int v);
std::string format_value(bool v);
std::optional<float> parse_float(std::string_view text);
std::optional<int> parse_int(std::string_view text);
std::optional<bool> parse_bool(std::string_view text);

}  // namespace eng
