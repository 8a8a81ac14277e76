#pragma once
// Where the program finds its own files and keeps what it writes about itself.

#include <string>

namespace eng {

/// The folder of the game's own files of one kind: `$<xdg_variable>/ringbots` when the
/// variable holds an absolute path (a relative one is ignored, as the XDG base
/// directory rules ask), else `<home>/<under_home>/ringbots`. The home is $HOME when
/// it is an absolute path, else the account's home folder in the password database.
/// Empty when there is none; `note`, when given, then says so, and says which home
/// was taken when it was not $HOME.
std::string user_folder(const char* xdg_variable, const char* under_home, std::string* note = nullptr);

/// `user_folder("XDG_STATE_HOME", ".local/state")` + "/" + `file`, or empty without a
/// home: what the game writes about itself (the windowed game's debug log).
std::string user_state_file(const std::string& file);

/// Makes the missing folders on the way to `folder`, each readable by its owner
/// only (0700), as the XDG rules ask of the game's own folders; folders already
/// there keep their mode. False when `folder` is not a folder afterwards.
bool make_private_folders(const std::string& folder);

/// `<prefix>/share/ringbots/<what>` when the running program is an installed
/// `<prefix>/bin/ringbots` and that folder exists; empty otherwise (a binary in its
/// build folder, which finds its files where the build put them).
std::string installed_data_folder(const std::string& what);

}  // namespace eng
