/*
 * Works out the folders for the program's own files from the environment, the password database
 * and /proc. A user path comes from the XDG variable first, then HOME, then the account entry. An
 * empty string stands for no folder, and each step passes it on instead of building a path from
 * it.
 */
#include "engine/services/folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace eng {

namespace {

bool absolute(const char* path) { return path && path[0] == '/'; }

// $HOME, or the account's own home folder when HOME is unset or not a path.
std::string home_folder(std::string* note) {
  const char* home = std::getenv("HOME");
  if (absolute(home)) return home;
  // Holds the strings that `entry` points to, so pw_dir is copied into a std::string before this
  // goes.
  std::vector<char> buffer(16384);
  passwd entry {};
  passwd* found = nullptr;
  // A zero result with `found` still null means that the user has no entry.
  const bool known = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
                     absolute(found->pw_dir) && std::string(found->pw_dir) != "/";
  if (note)
    *note = known ? std::string("HOME is not set: using the account's home folder ") + found->pw_dir
                  : std::string("HOME is not set and the account has no home folder");
  return known ? std::string(found->pw_dir) : std::string();
}

}  // namespace

std::string user_folder(const char* xdg_variable, const char* under_home, std::string* note) {
  // Cleared first, so a note left empty tells the caller that the XDG variable or HOME was used.
  if (note) note->clear();
  const char* xdg = std::getenv(xdg_variable);
  if (absolute(xdg)) return std::string(xdg) + "/ringbots";
  const std::string home = home_folder(note);
  return home.empty() ? std::string() : home + "/" + under_home + "/ringbots";
}

std::string user_state_file(const std::string& file) {
  const std::string folder = user_folder("XDG_STATE_HOME", ".local/state");
  return folder.empty() ? std::string() : folder + "/" + file;
}

bool make_private_folders(const std::string& folder) {
  namespace fs = std::filesystem;
  if (folder.empty()) return false;
  fs::path so_far;
  for (const fs::path& part : fs::path(folder)) {
    so_far /= part;
    if (mkdir(so_far.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  std::error_code ec;
  // EEXIST also comes for a plain file of that name, so the end result is checked here.
  return fs::is_directory(folder, ec);
}

std::string installed_data_folder(const std::string& what) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The program's own path, whatever folder it was started from.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // /usr/bin/ringbots leads to /usr/share/ringbots/<what>.
  if (ec || exe.parent_path().filename() != "bin") return {};
  const fs::path folder = exe.parent_path().parent_path() / "share" / "ringbots" / what;
  return fs::is_directory(folder, ec) ? folder.string() : std::string{};
}

}  // namespace eng
