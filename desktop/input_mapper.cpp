#include "desktop/input_mapper.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "desktop/ad_overlay.h"
#include "desktop/letterbox.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"

namespace desk {

namespace {

std::string squeezed_lower(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string held_key_name(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

bool is_within(const eng::GameObject* o, const eng::GameObject* holder) {
  for (; o; o = o->parent())
    if (o == holder) return true;
  return false;
}

bool in_scene(const eng::Scene* scene, const eng::Button* b) {
  if (!scene || !b) return false;
  const auto& all = scene->components();
  return std::find(all.begin(), all.end(), b) != all.end();
}

// The topmost live button whose key hint names the key and that a finger could press:
// a key does not reach past an open panel either.
eng::Button* hinted_button(const eng::Scene& scene, const std::string& hint_or_empty, SDL_Keycode key) {
  eng::Button* top = nullptr;
  for (eng::Component* c : scene.components())
    if (auto* b = dynamic_cast<eng::Button*>(c); b && b->live() && !b->key_hint.empty() && eng::reachable(scene, *b)) {
      const bool match = hint_or_empty.empty() ? key_hint_matches(b->key_hint, key)
                                               : squeezed_lower(b->key_hint) == squeezed_lower(hint_or_empty);
      if (match) top = b;
    }
  return top;
}

}  // namespace

bool key_hint_matches(std::string_view hint, SDL_Keycode key) {
  const std::string h = squeezed_lower(hint);
  if (h.empty()) return false;
  if (h == squeezed_lower(SDL_GetKeyName(key))) return true;
  switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return h == "shift";
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return h == "ctrl" || h == "control";
    case SDLK_LALT:
    case SDLK_RALT:
      return h == "alt";
    case SDLK_ESCAPE:
      return h == "esc";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return h == "enter" || h == "return";
    case SDLK_SPACE:
      return h == "space" || h == "spacebar";
    default:
      return false;
  }
}

std::string pad_button_hint(SDL_GameControllerButton button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "J";
    case SDL_CONTROLLER_BUTTON_B: return "K";
    case SDL_CONTROLLER_BUTTON_X: return "U";
    case SDL_CONTROLLER_BUTTON_Y: return "I";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "Shift";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "O";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "Y";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "L";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "D";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "A";
    case SDL_CONTROLLER_BUTTON_START: return "Esc";
    default: return "";
  }
}

eng::Button* panel_default_button(const eng::Scene& scene) {
  const auto& all = scene.components();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    auto* panel = dynamic_cast<eng::Image*>(*it);
    if (!panel || !panel->live()) continue;
    for (eng::Component* c : all)
      if (auto* b = dynamic_cast<eng::Button*>(c);
          b && b->live() && is_within(&b->object(), &panel->object()) && eng::reachable(scene, *b))
        return b;
  }
  return nullptr;
}

// What posted work shares. Held in a shared_ptr so work still queued in the engine
// never outlives what it touches.
struct InputMapper::State {
  const eng::Scene* scene = nullptr;  // the scene the held buttons belong to
  std::map<std::int64_t, eng::Button*> held;  // pointer, key or pad button -> its button

  // A second guard behind forget_presses: a new scene at a new address drops the
  // held buttons too (a new scene at the old address cannot be told apart here).
  void follow(const eng::Scene* now) {
    if (now != scene) held.clear();
    scene = now;
  }
  void press(std::int64_t id, eng::Button* b) {
    if (!b) return;
    release(id);  // a pointer, key or pad button holds one button at a time
    held[id] = b;
    b->press();
  }
  void release(std::int64_t id) {
    auto it = held.find(id);
    if (it == held.end()) return;
    eng::Button* b = it->second;
    held.erase(it);
    if (in_scene(scene, b)) b->release();
  }
};

namespace {
// Ids of the three kinds of things that hold a button, kept apart.
constexpr std::int64_t kKeyIds = std::int64_t{1} << 40;
constexpr std::int64_t kPadIds = std::int64_t{2} << 40;
}  // namespace

InputMapper::InputMapper(eng::Engine& engine) : engine_(engine), state_(std::make_shared<State>()) {}

InputMapper::~InputMapper() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void InputMapper::forget_presses() { state_->held.clear(); }

void InputMapper::post_pointer(std::int64_t id, bool down, glm::vec2 point) {
  engine_.post([s = state_, &engine = engine_, id, down, point] {
    s->follow(engine.scene());
    if (!down) return s->release(id);
    // An ad covers the game: only its close button takes a press.
    if (engine.ads().showing() != eng::Ads::Showing::Nothing) {
      if (kAdClose.contains(point)) engine.ads().close();
      return;
    }
    if (engine.scene()) s->press(id, eng::hit_test(*engine.scene(), point));
  });
}

void InputMapper::post_key(SDL_Keycode key, bool down) {
  engine_.post([s = state_, &engine = engine_, key, down] {
    s->follow(engine.scene());
    engine.input().set_key(held_key_name(key), down);
    const std::int64_t id = kKeyIds + key;
    if (!down) return s->release(id);
    if (engine.ads().showing() != eng::Ads::Showing::Nothing) {
      if (key == SDLK_ESCAPE) engine.ads().close();
      return;
    }
    // A key being rebound: the key goes to whoever listens, not to a button.
    if (engine.input().listening_for_key()) return engine.input().catch_key(SDL_GetKeyName(key));
    if (!engine.scene()) return;
    eng::Button* b = hinted_button(*engine.scene(), "", key);
    if (!b && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) b = panel_default_button(*engine.scene());
    s->press(id, b);
  });
}

void InputMapper::post_pad_button(std::int64_t id, const std::string& hint, bool confirm, bool down) {
  engine_.post([s = state_, &engine = engine_, id, hint, confirm, down] {
    s->follow(engine.scene());
    if (!down) return s->release(id);
    if (engine.ads().showing() != eng::Ads::Showing::Nothing) {
      if (hint == "Esc" || confirm) engine.ads().close();
      return;
    }
    if (!engine.scene()) return;
    eng::Button* b = hint.empty() ? nullptr : hinted_button(*engine.scene(), hint, SDLK_UNKNOWN);
    // The confirm button works the menus too, where no button carries its hint: as
    // the Enter key does.
    if (!b && confirm) b = hinted_button(*engine.scene(), "Enter", SDLK_UNKNOWN);
    if (!b && confirm) b = panel_default_button(*engine.scene());
    s->press(id, b);
  });
}

void InputMapper::post_axes() {
  glm::vec2 v{static_cast<float>(right_) - static_cast<float>(left_), static_cast<float>(up_) - static_cast<float>(down_)};
  for (const auto& [id, stick] : sticks_) v += stick;
  v = glm::clamp(v, -1.0f, 1.0f);
  engine_.post([&engine = engine_, v] {
    engine.input().set_axis("Horizontal", v.x);
    engine.input().set_axis("Vertical", v.y);
  });
}

void InputMapper::post_focus_lost() {
  left_ = right_ = up_ = down_ = false;
  for (auto& [id, stick] : sticks_) stick = glm::vec2(0.0f);
  engine_.post([s = state_, &engine = engine_] {
    s->follow(engine.scene());
    std::vector<std::int64_t> ids;
    for (const auto& [id, b] : s->held) ids.push_back(id);
    for (std::int64_t id : ids) s->release(id);
    engine.input().clear();
    if (!engine.scene()) return;
    if (eng::GameObject* o = engine.scene()->find("PauseButton"))
      if (eng::Button* pause = o->get<eng::Button>(); pause && pause->live()) {
        pause->press();
        pause->release();
      }
  });
}

void InputMapper::handle(const SDL_Event& e, glm::vec2 window) {
  const Letterbox box = Letterbox::fit(window);
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events of their own.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      post_pointer(kMousePointer, e.type == SDL_MOUSEBUTTONDOWN,
                   box.to_canvas({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      // Finger ids are only unique within their touch device.
      const std::int64_t id = (static_cast<std::int64_t>(e.tfinger.touchId & 0xffff) << 24) ^
                              static_cast<std::int64_t>(e.tfinger.fingerId & 0xffffff);
      post_pointer(id, e.type == SDL_FINGERDOWN, box.to_canvas(glm::vec2(e.tfinger.x, e.tfinger.y) * window));
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return;
      const bool down = e.type == SDL_KEYDOWN;
      const SDL_Keycode key = e.key.keysym.sym;
      bool* arrow = key == SDLK_LEFT ? &left_ : key == SDLK_RIGHT ? &right_ : key == SDLK_UP ? &up_
                    : key == SDLK_DOWN                            ? &down_
                                                                  : nullptr;
      post_key(key, down);
      if (arrow) {
        *arrow = down;
        post_axes();
      }
      return;
    }
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        sticks_.erase(e.cdevice.which);
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
          post_pad_button(kPadIds + (static_cast<std::int64_t>(e.cdevice.which) << 8) + b, "", false, false);
        post_axes();
      }
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const auto button = static_cast<SDL_GameControllerButton>(e.cbutton.button);
      post_pad_button(kPadIds + (static_cast<std::int64_t>(e.cbutton.which) << 8) + e.cbutton.button,
                      pad_button_hint(button), button == SDL_CONTROLLER_BUTTON_A,
                      e.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
      float v = static_cast<float>(e.caxis.value) / 32767.0f;
      v = std::fabs(v) < kStickDeadZone ? 0.0f : std::clamp(v, -1.0f, 1.0f);
      glm::vec2& stick = sticks_[e.caxis.which];
      // A stick's y grows downwards; "Vertical" grows upwards.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        stick.x = v;
      else
        stick.y = -v;
      post_axes();
      return;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) post_focus_lost();
      return;
    default:
      return;
  }
}

}  // namespace desk
