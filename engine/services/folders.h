#pragma once
// Where the program finds its own files and keeps what it writes about itself.

#include <string>

namespace eng {

/// `$XDG_STATE_HOME/ringbots/<file>`, or `$HOME/.local/state/ringbots/<file>` when the
/// variable is unset or empty: what the game writes about itself (the windowed
/// game's debug log).
std::string user_state_file(const std::string& file);

/// `<prefix>/share/ringbots/<what>` when the running program is an installed
/// `<prefix>/bin/ringbots` and that folder exists; empty otherwise (a binary in its
/// build folder, which finds its files where the build put them).
std::string installed_data_folder(const std::string& what);

}  // namespace eng
