#pragma once
// The user's folders as the XDG base directory rules name them.

#include <string>

namespace eng {

/// `$XDG_STATE_HOME/ringbots/<file>`, or `$HOME/.local/state/ringbots/<file>` when the
/// variable is unset or empty: what the game writes about itself (the windowed
/// game's debug log).
std::string user_state_file(const std::string& file);

}  // namespace eng
