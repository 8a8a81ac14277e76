#include "engine/services/log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace eng {

namespace {
// A soak run logs for hours; old lines are of no use to anyone.
constexpr std::size_t kMaxHistory = 4096;
}  // namespace

void Log::write(std::string line) {
  if (echo_to_stderr) std::fprintf(stderr, "%s\n", line.c_str());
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

std::vector<std::string> Log::drain() { return std::exchange(pending_, {}); }

bool Log::contains(const std::string& line) const {
  return std::find(history_.begin(), history_.end(), line) != history_.end();
}

}  // namespace eng
