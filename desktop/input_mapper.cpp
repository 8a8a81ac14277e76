/*
 * Translates one SDL event at a time into a closure posted to the engine, which calls the router
 * when it runs. InputMapper::handle converts everything up front and captures the results by
 * value, so queued work never reads the event or the mapper's maps. Controllers keep state between
 * events: pads_ holds the opened handles and sticks_ the last stick positions, both keyed by
 * joystick instance id and both dropped when the controller is removed.
 */
#include "desktop/input_mapper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "desktop/letterbox.h"
#include "engine/engine.h"

namespace desk {

std::optional<eng::PadButton> pad_button(SDL_GameControllerButton button) {
  using P = eng::PadButton;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return P::A;
    case SDL_CONTROLLER_BUTTON_B: return P::B;
    case SDL_CONTROLLER_BUTTON_X: return P::X;
    case SDL_CONTROLLER_BUTTON_Y: return P::Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return P::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return P::RightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return P::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return P::RightStick;
    case SDL_CONTROLLER_BUTTON_START: return P::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return P::Back;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return P::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return P::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return P::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return P::Right;
    default: return std::nullopt;
  }
}

// Closes what is still open. Removal erases a handle as it closes it, so none is closed twice;
// this must run before SDL shuts down.
InputMapper::~InputMapper() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void InputMapper::handle(const SDL_Event& e, glm::vec2 window) {
  // A local reference lets the closures capture the engine and not this, so the engine must
  // outlive the queued work.
  eng::Engine& engine = engine_;
  const Letterbox box = Letterbox::fit(window);
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as finger events of their own.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      const glm::vec2 at = box.to_canvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      if (e.type == SDL_MOUSEBUTTONDOWN)
        engine.post([&engine, at] { engine.router().pointer_down(kMousePointer, at); });
      else
        engine.post([&engine] { engine.router().pointer_up(kMousePointer); });
      return;
    }
    // The id packs 16 bits of the device above 24 bits of the finger: device 2, finger 5 gives (2
    // << 24) ^ 5 = 33554437. It is never negative, so it cannot equal kMousePointer.
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      // Finger ids are only unique within their touch device.
      const std::int64_t id = (static_cast<std::int64_t>(e.tfinger.touchId & 0xffff) << 24) ^
                              static_cast<std::int64_t>(e.tfinger.fingerId & 0xffffff);
      // SDL gives finger positions as fractions of the window: 0.5 across 1280 is 640.
      const glm::vec2 at = box.to_canvas(glm::vec2(e.tfinger.x, e.tfinger.y) * window);
      if (e.type == SDL_FINGERDOWN)
        engine.post([&engine, id, at] { engine.router().pointer_down(id, at); });
      else
        engine.post([&engine, id] { engine.router().pointer_up(id); });
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return;
      // Copied into a string because SDL may reuse the returned buffer at the next call, before
      // the closure runs.
      std::string name = SDL_GetKeyName(e.key.keysym.sym);
      if (name.empty()) return;
      if (e.type == SDL_KEYDOWN)
        engine.post([&engine, name] { engine.router().key_down(name); });
      else
        engine.post([&engine, name] { engine.router().key_up(name); });
      return;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For this event `which` is a device index, while the removal, button and axis events carry
      // an instance id, so the map is keyed by the id read from the opened pad. A failed open
      // records nothing.
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        sticks_.erase(e.cdevice.which);
        engine.post([&engine, pad = static_cast<int>(e.cdevice.which)] { engine.router().pad_removed(pad); });
      }
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const auto button = pad_button(static_cast<SDL_GameControllerButton>(e.cbutton.button));
      if (!button) return;
      const int pad = static_cast<int>(e.cbutton.which);
      if (e.type == SDL_CONTROLLERBUTTONDOWN)
        engine.post([&engine, pad, b = *button] { engine.router().pad_down(pad, b); });
      else
        engine.post([&engine, pad, b = *button] { engine.router().pad_up(pad, b); });
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
      float v = static_cast<float>(e.caxis.value) / 32767.0f;
      // Below the dead zone the axis reads 0, so 7208 gives 0 but 7209 gives about 0.22, with no
      // rescaling. The clamp catches -32768, which divides to just under -1.
      v = std::fabs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
      // An event carries one axis, so the other is remembered here and both are posted together.
      glm::vec2& stick = sticks_[e.caxis.which];
      // A stick's y grows downwards; the router's grows upwards.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        stick.x = v;
      else
        stick.y = -v;
      engine.post([&engine, pad = static_cast<int>(e.caxis.which), s = stick] { engine.router().pad_stick(pad, s); });
      return;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.post([&engine] { engine.router().focus_lost(); });
      return;
    default:
      return;
  }
}

}  // namespace desk
