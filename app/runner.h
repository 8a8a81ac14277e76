#pragma once
// Chooses and runs a mode from the options.

#include <memory>

#include "app/options.h"

namespace eng {
class Engine;
}

namespace app {

/// An engine with the game installed, its save opened as the options say.
std::unique_ptr<eng::Engine> make_engine(const Options& options, bool temporary_store = false);

int run(const Options& options);

}  // namespace app
