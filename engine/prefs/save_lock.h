#pragma once
// One copy of the game at a time on one save: an exclusive lock on a side file
// (PATH.lock). The kernel drops the lock when the process ends, however it ends, so
// a killed game never leaves a stale lock behind. Internal to engine/prefs.

#include <string>

namespace eng {

class SaveLock {
 public:
  enum class Result {
    Taken,
    InUse,       ///< another process holds it: another copy of the game
    NotPossible  ///< no side file can be made here (the folder cannot be written)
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

 private:
  int fd_ = -1;
};

}  // namespace eng
