#pragma once
// One copy of the game at a time on one save: an exclusive lock on a side file
// (PATH.lock). The kernel drops the lock when the process ends, however it ends, so
// a killed game never leaves a stale lock behind. Without the lock nothing is
// written. Internal to engine/prefs.

#include <string>

namespace eng {

class SaveLock {
 public:
  enum class Result {
    Taken,
    InUse,       ///< another process holds it: another copy of the game
    NotPossible  ///< no lock here: why() says why (a link, no right to the file, ...)
  };

  SaveLock() = default;
  ~SaveLock();
  SaveLock(SaveLock&& other) noexcept;
  SaveLock& operator=(SaveLock&& other) noexcept;
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  /// Tries once, without waiting.
  Result take(const std::string& save_path);
  bool held() const { return fd_ >= 0; }
  /// Whether the lock held is still the side file at `save_path` (not deleted or
  /// replaced since it was taken).
  bool still_at(const std::string& save_path) const;
  /// Why the last take did not give the lock.
  const std::string& why() const { return why_; }

 private:
  int fd_ = -1;
  std::string why_;
};

}  // namespace eng
