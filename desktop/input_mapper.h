#pragma once
// Turns SDL events into the game's input. Pointers (mouse and every touch finger, any
// number at once) press the topmost live button under them and release that same
// button when they lift; a key whose name is a live button's key hint does the same;
// Enter presses the first button of the panel on top; arrows and a gamepad's left
// stick drive the "Horizontal" / "Vertical" axes; every key is also a held key by its
// lower-case name ("space", "a"). Losing focus lets go of everything and presses the
// pause button if one is live. All of it runs as posted work at step 3 of the next
// frame, so handlers see the same frame order as everything else.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace eng {
class Button;
class Engine;
class Scene;
}  // namespace eng

namespace desk {

/// Whether a button's key hint names this key: case and spaces do not count, and
/// "Shift", "Ctrl", "Alt", "Esc" and "Enter" stand for either of their keys.
bool key_hint_matches(std::string_view hint, SDL_Keycode key);
/// The key hint a gamepad button stands for ("J" for A); empty for none.
std::string pad_button_hint(SDL_GameControllerButton button);
/// The first live button inside the topmost live panel (an Image holding buttons).
eng::Button* panel_default_button(const eng::Scene& scene);

class InputMapper {
 public:
  explicit InputMapper(eng::Engine& engine);
  ~InputMapper();
  InputMapper(const InputMapper&) = delete;
  InputMapper& operator=(const InputMapper&) = delete;

  /// Handles one event; `window` is the window's size in mouse coordinates.
  void handle(const SDL_Event& e, glm::vec2 window);
  /// The scene is being replaced: forget which of its buttons are held. Call it at
  /// every scene change (the session does, for the loads the game asks for).
  void forget_presses();

  static constexpr std::int64_t kMousePointer = -1;
  static constexpr float kStickDeadZone = 0.22f;

 private:
  struct State;
  void post_pointer(std::int64_t id, bool down, glm::vec2 canvas_point);
  void post_key(SDL_Keycode key, bool down);
  void post_pad_button(std::int64_t id, const std::string& hint, bool confirm, bool down);
  void post_axes();
  void post_focus_lost();

  eng::Engine& engine_;
  std::shared_ptr<State> state_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  // Axis sources: arrow keys held and the sticks.
  bool left_ = false, right_ = false, up_ = false, down_ = false;
  std::map<SDL_JoystickID, glm::vec2> sticks_;
};

}  // namespace desk
