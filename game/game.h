#pragma once
// The game on the engine: its scenes and the values the console reads by name.

namespace eng {
class Engine;
}

namespace game {

/// Registers the build order's scenes on `engine`.
void install(eng::Engine& engine);

/// Restores every static of the game and of the engine to its program-start value.
/// Tests call it between cases; nothing else does.
void reset_program_state();

}  // namespace game
