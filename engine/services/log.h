#pragma once
// The debug log: plain text lines without a level. Headless runs echo them to stderr.

#include <string>
#include <vector>

namespace eng {

class Log {
 public:
  void write(std::string line);
  /// The lines written since the last drain.
  std::vector<std::string> drain();
  /// Every line since the engine started (tests).
  const std::vector<std::string>& history() const { return history_; }
  bool contains(const std::string& line) const;

  bool echo_to_stderr = false;

 private:
  std::vector<std::string> pending_;
  std::vector<std::string> history_;
};

}  // namespace eng
