#include "engine/services/folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace eng {

std::string user_state_file(const std::string& file) {
  const char* xdg = std::getenv("XDG_STATE_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/ringbots/" + file;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/state/ringbots/" + file;
}

std::string installed_data_folder(const std::string& what) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The program's own path, whatever folder it was started from.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.parent_path().filename() != "bin") return {};
  const fs::path folder = exe.parent_path().parent_path() / "share" / "ringbots" / what;
  return fs::is_directory(folder, ec) ? folder.string() : std::string{};
}

}  // namespace eng
