#include "engine/prefs/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace eng {

SaveLock::~SaveLock() {
  if (fd_ >= 0) close(fd_);
}

SaveLock::SaveLock(SaveLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)), why_(std::move(other.why_)) {}

SaveLock& SaveLock::operator=(SaveLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    why_ = std::move(other.why_);
  }
  return *this;
}

SaveLock::Result SaveLock::take(const std::string& save_path) {
  const std::string name = save_path + ".lock";
  // Close-on-exec: a program the game starts (a browser) must not keep the lock.
  // No-follow: a link planted as the side file makes nothing elsewhere. Non-blocking:
  // a pipe in its place cannot hold the game up; only a regular file is a lock.
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
  int fd = open(name.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  if (fd < 0 && errno == EACCES) fd = open(name.c_str(), O_RDONLY | kFlags);  // a lock file made read-only still locks
  if (fd < 0) {
    why_ = name + ": " + (errno == ELOOP ? "it is a symbolic link" : std::strerror(errno));
    return Result::NotPossible;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    why_ = name + ": it is no regular file";
    return Result::NotPossible;
  }
  // flock, not fcntl: it belongs to this open file, so a second store in the same
  // process is refused as well, and SQLite's own fcntl locks are left alone.
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const bool in_use = errno == EWOULDBLOCK;
    why_ = name + ": " + std::strerror(errno);
    close(fd);
    return in_use ? Result::InUse : Result::NotPossible;
  }
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
  why_.clear();
  return Result::Taken;
}

bool SaveLock::still_at(const std::string& save_path) const {
  struct stat held {}, there {};
  return fd_ >= 0 && fstat(fd_, &held) == 0 && lstat((save_path + ".lock").c_str(), &there) == 0 &&
         held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

}  // namespace eng
