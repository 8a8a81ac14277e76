#pragma once
// The scripted console: one command a line in, exactly one answer line out.

#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/services/listeners.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace app {

class Console {
 public:
  /// The console also takes the console inputs of a recording played on `engine`.
  explicit Console(eng::Engine& engine);
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  /// Runs one command line; returns its answer (without the newline). Blank lines and
  /// comments give an empty string and no answer.
  std::string run(std::string_view line);
  /// Whether `quit` (or the game itself) has asked to end.
  bool finished() const;
  /// Reads `in` to its end or to `quit`, answering on `out`; returns the exit status.
  int run_stream(std::istream& in, std::ostream& out);

  /// Real seconds per console frame.
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  /// Longest command line accepted.
  static constexpr std::size_t kMaxLine = 4096;

 private:
  std::string get(std::string_view name);
  std::string set(std::string_view name, std::string_view value);
  std::string call(std::string_view rest);
  std::string press(std::string_view object_name, bool down);
  std::string frames(long long count);
  bool replay_on_show() const;

  // The commands, one handler each (or for a few alike), found by their first word.
  struct Command;
  static const Command* command(std::string_view name);
  std::string need_object(std::string_view cmd, std::string_view name, eng::GameObject*& out);
  std::string scene_command(std::string_view cmd, std::string_view rest);
  std::string frames_command(std::string_view cmd, std::string_view rest);
  std::string seconds_command(std::string_view cmd, std::string_view rest);
  std::string call_command(std::string_view cmd, std::string_view rest);
  std::string press_command(std::string_view cmd, std::string_view rest);
  std::string get_command(std::string_view cmd, std::string_view rest);
  std::string set_command(std::string_view cmd, std::string_view rest);
  std::string object_command(std::string_view cmd, std::string_view rest);
  std::string animator_command(std::string_view cmd, std::string_view rest);
  std::string ads_command(std::string_view cmd, std::string_view rest);
  std::string list_command(std::string_view cmd, std::string_view rest);
  std::string hash_command(std::string_view cmd, std::string_view rest);
  std::string quit_command(std::string_view cmd, std::string_view rest);

  eng::Engine& engine_;
  bool quit_ = false;
  eng::Listening listening_;
};

}  // namespace app
