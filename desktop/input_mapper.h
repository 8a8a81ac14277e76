#pragma once
// Turns SDL events into calls of the engine's input router (engine/ui/input_router.h),
// which decides what every pointer, key and gamepad button presses. Here only the
// SDL side is done: window points become reference pixels through the letterbox, key
// codes become SDL key names, controller buttons and the left stick become the
// router's pad buttons and stick. Every call runs as posted work at step 3 of the
// next frame, so handlers see the same frame order as everything else.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>

#include <glm/glm.hpp>

#include "engine/ui/input_router.h"

namespace eng {
class Engine;
}

namespace desk {

/// The router's pad button for a controller button; none for the guide and the rest.
std::optional<eng::PadButton> pad_button(SDL_GameControllerButton button);

class InputMapper {
 public:
  explicit InputMapper(eng::Engine& engine) : engine_(engine) {}
  ~InputMapper();
  InputMapper(const InputMapper&) = delete;
  InputMapper& operator=(const InputMapper&) = delete;

  /// Handles one event; `window` is the window's size in mouse coordinates.
  void handle(const SDL_Event& e, glm::vec2 window);

  static constexpr std::int64_t kMousePointer = -1;
  static constexpr float kStickDeadZone = 0.22f;

 private:
  eng::Engine& engine_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  std::map<SDL_JoystickID, glm::vec2> sticks_;
};

}  // namespace desk
