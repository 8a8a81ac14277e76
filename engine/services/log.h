#pragma once
// The debug log: plain text lines without a level. Headless runs echo them to stderr.
// A warning is a line the player must not miss (progress that is not being saved):
// it goes to stderr even when the echo is off, and the windowed game shows the
// latest one on screen.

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

  /// Writes `line`, always to stderr as well, and makes `on_screen` (the same news,
  /// short enough for one line across the screen) the notice.
  void warn(std::string line, std::string on_screen);
  struct Notice {
    std::string text;
    int number = 0;    ///< counts warnings; 0 before the first
  };
  const Notice& notice() const { return notice_; }

  bool echo_to_stderr = false;

 private:
  std::vector<std::string> pending_;
  std::vector<std::string> history_;
  Notice notice_;
};

}  // namespace eng
