#include "engine/prefs/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace eng {

SaveLock::~SaveLock() {
  if (fd_ >= 0) close(fd_);
}

SaveLock::SaveLock(SaveLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

SaveLock::Result SaveLock::take(const std::string& save_path) {
  const std::string name = save_path + ".lock";
  // Close-on-exec: a program the game starts (a browser) must not keep the lock.
  // No-follow: a link planted as the side file makes nothing elsewhere.
  int fd = open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return Result::NotPossible;
  // flock, not fcntl: it belongs to this open file, so a second store in the same
  // process is refused as well, and SQLite's own fcntl locks are left alone.
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const bool in_use = errno == EWOULDBLOCK;
    close(fd);
    return in_use ? Result::InUse : Result::NotPossible;
  }
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
  return Result::Taken;
}

}  // namespace eng
