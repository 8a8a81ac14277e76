/*
 * Builds a path from the environment without creating any folder; lacking HOME too, it starts at
 * the working directory.
 */
#include "engine/services/user_folders.h"

#include <cstdlib>

namespace eng {

std::string user_state_file(const std::string& file) {
  const char* xdg = std::getenv("XDG_STATE_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/ringbots/" + file;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/state/ringbots/" + file;
}

}  // namespace eng
