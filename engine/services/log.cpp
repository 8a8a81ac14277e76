#include "engine/services/log.h"

#include "engine/services/folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

namespace eng {

namespace {
// A soak run logs for hours; old lines are of no use to anyone.
constexpr std::size_t kMaxHistory = 4096;
}  // namespace

void Log::write(std::string line) {
  if (echo_to_stderr) std::fprintf(stderr, "%s\n", line.c_str());
  if (file_) {
    if (file_bytes_ >= kMaxFileBytes && !start_file()) file_.reset();
    if (file_ && std::fprintf(file_.get(), "%s\n", line.c_str()) > 0) {
      // Flushed line by line: a crash keeps what led to it.
      std::fflush(file_.get());
      file_bytes_ += line.size() + 1;
    }
  }
  if (history_.size() >= kMaxHistory) history_.erase(history_.begin(), history_.begin() + kMaxHistory / 2);
  history_.push_back(line);
  if (pending_.size() >= kMaxHistory) pending_.erase(pending_.begin(), pending_.begin() + kMaxHistory / 2);
  pending_.push_back(std::move(line));
}

void Log::warn(std::string line, std::string on_screen) {
  if (!echo_to_stderr) std::fprintf(stderr, "%s\n", line.c_str());
  write(std::move(line));
  notice_.text = std::move(on_screen);
  ++notice_.number;
}

bool Log::write_to_file(const std::string& path) {
  file_path_ = path;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) make_private_folders(parent.string());
  if (!start_file()) file_.reset();
  return file_ != nullptr;
}

// The file in use moves aside, replacing the older one, and a new one starts. Only a
// regular file is written: a link planted in its place is not followed, and a pipe
// or a device can neither hold the game up nor take its lines.
bool Log::start_file() {
  file_.reset();
  file_bytes_ = 0;
  std::error_code ec;
  if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file_path_, ec)))
    std::filesystem::rename(file_path_, file_path_ + ".old", ec);
  const int fd = open(file_path_.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ftruncate(fd, 0) != 0) {
    close(fd);
    return false;
  }
  file_.reset(fdopen(fd, "w"));
  if (!file_) close(fd);
  return file_ != nullptr;
}

std::vector<std::string> Log::drain() { return std::exchange(pending_, {}); }

bool Log::contains(const std::string& line) const {
  return std::find(history_.begin(), history_.end(), line) != history_.end();
}

}  // namespace eng
