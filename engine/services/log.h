#pragma once
// The debug log: plain text lines without a level. Headless runs echo them to stderr;
// the windowed game writes them to a file instead. A warning is a line the player
// must not miss (progress that is not being saved): it goes to stderr even when the
// echo is off, and the windowed game shows the latest one on screen.

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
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
  /// Where else every line goes as it is written (the browser page's developer console).
  std::function<void(const std::string&)> echo;

  /// From now on every line also goes to the file at `path` (its folder made if
  /// need be). The file is kept small: the previous one moves to "<path>.old" when
  /// this opens it and whenever it reaches kMaxFileBytes, so the two together never
  /// hold much more than twice that. False (and no file) when it cannot be written.
  bool write_to_file(const std::string& path);
  static constexpr std::size_t kMaxFileBytes = 256 * 1024;

 private:
  struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  bool start_file();

  std::string file_path_;
  std::unique_ptr<std::FILE, FileCloser> file_;
  std::size_t file_bytes_ = 0;
  std::vector<std::string> pending_;
  std::vector<std::string> history_;
  Notice notice_;
};

}  // namespace eng
