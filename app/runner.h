#pragma once
// Chooses and runs a mode from the options.

#include <memory>
#include <optional>
#include <string>

#include "app/options.h"

namespace eng {
class Engine;
}

namespace app {

/// An engine with the game installed, its save opened as the options say.
std::unique_ptr<eng::Engine> make_engine(const Options& options, bool temporary_store = false);

/// The save file a run opens: none for a temporary store.
std::optional<std::string> save_path(const Options& options, bool temporary_store);

/// A clean end of a run: the save's last, bounded wait for writes still pending.
/// `status`, or 1 when some progress could not be saved (the log said what).
int finish_saves(eng::Engine& engine, int status);

int run(const Options& options);

}  // namespace app
