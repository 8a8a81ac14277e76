#pragma once
// Where the player's input goes: one mapping from pointers, keys and gamepads to the
// buttons of the active scene, shared by the desktop window, the browser page, the
// console and the bots, so that all of them take the road a player takes.
//
// - A pointer (the mouse, each finger, a console tap) presses the button that the
//   hit test finds under it and releases that same button when it lifts.
// - A key presses the reachable button whose badge names it; Enter, where no badge
//   names it, presses the default button of the panel on top. Every key is also held
//   by its lower-case name, and the arrows drive the "Horizontal" / "Vertical" axes.
// - A gamepad on a screen that the game's pad layout plays (the fight: A punch, B
//   kick, ...) stands for the keys of that layout. Everywhere else the D-pad and the
//   left stick move a visible focus between the reachable buttons, A presses the
//   focused one and B the screen's back button.
// - On a screen that also plays a second layout (a fight for two players) each pad
//   takes a seat with its first press there: the first pad plays the first layout, the
//   next the second; a pad prefers a seat the keyboard is not playing, so the keyboard
//   for one player and a pad for the other works either way round. Seats outlive scenes
//   (a rematch keeps them) until a scene without a second seat opens; a pad removed
//   gives its seat up.
// - A release in the same frame as its press waits for the next frame, so that every
//   tap is seen by at least one frame, however quick it was.
// - While an ad covers the game only its close button (or Escape, A, B, Start) acts;
//   Escape and Start also press the pause control (Button::is_pause) under it.
// The engine owns one router; it forgets held buttons at every scene load.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class Button;
class Engine;
class Scene;

enum class PadButton { A, B, X, Y, LeftShoulder, RightShoulder, LeftStick, RightStick, Start, Back, Up, Down, Left, Right };

/// "a", "b", "x", "y", "lb", "rb", "ls", "rs", "start", "back", "up", "down", "left", "right".
std::optional<PadButton> pad_button_named(std::string_view name);
/// The name pad_button_named() reads back.
std::string_view pad_button_name(PadButton button);
/// A pad button and the key badge it stands for where the pad plays by keys.
struct PadKey {
  PadButton button;
  std::string badge;  ///< "J"
};

/// Whether a gamepad focus may rest on the button: shown, reachable and bound to something.
bool focusable(const Scene& scene, const Button& button);
/// Where the focus goes from `from` one step in `direction` (screen axes, y down): the
/// nearest focusable button ahead, straight ahead counting for more; `from` if none.
Button* focus_step(const Scene& scene, Button& from, glm::vec2 direction);

class InputRouter {
 public:
  explicit InputRouter(Engine& engine) : engine_(engine) {}
  InputRouter(const InputRouter&) = delete;
  InputRouter& operator=(const InputRouter&) = delete;

  /// Pointer `id` goes down at `point` (reference pixels); answers the button it pressed.
  Button* pointer_down(std::int64_t id, glm::vec2 point);
  void pointer_up(std::int64_t id);
  /// A key by its SDL name ("Return", "J", "Left Shift"); answers the button it pressed.
  Button* key_down(std::string_view key_name);
  void key_up(std::string_view key_name);
  /// The button a key would press now, without pressing it.
  Button* key_target(std::string_view key_name) const;
  /// A gamepad button of pad `pad`; answers the button it pressed.
  Button* pad_down(int pad, PadButton button);
  void pad_up(int pad, PadButton button);
  /// Pad `pad`'s left stick, each axis -1 to 1 with y up, dead zone already applied.
  void pad_stick(int pad, glm::vec2 stick);
  /// The pad is gone: whatever it held is let go.
  void pad_removed(int pad);
  /// The window lost focus: everything is let go and a reachable pause button pressed.
  void focus_lost();

  /// A touch screen first (the browser page on a phone): pointers reach buttons
  /// within `min_size` reference pixels each way, and key badges wait for a key.
  void set_touch_first(float min_size) { touch_target_ = min_size; }
  float touch_target() const { return touch_target_; }
  /// Whether buttons show their key badges: always, unless touch comes first and
  /// no key has been pressed yet.
  bool key_badges_shown() const { return touch_target_ <= 0.0f || key_seen_; }

  /// The button the gamepad's A would press now, shown as the focus; null while the
  /// pad is not what the player last used or the fight screen takes the pad directly.
  Button* focus();
  /// A screen with no panel over it whose buttons answer the pad layout's keys (the
  /// fight): the pad stands for those keys there.
  bool fight_screen() const;
  /// The game's pad layout; none (the default): the pad only moves the focus and presses.
  void set_pad_layout(std::vector<PadKey> layout) { pad_layouts_[0] = std::move(layout); }
  /// The second player's layout, played where the screen's buttons answer it.
  void set_second_pad_layout(std::vector<PadKey> layout) { pad_layouts_[1] = std::move(layout); }
  /// The key badge a pad button stands for in the layout ("J" for A); empty for none.
  std::string_view pad_key(PadButton button) const { return pad_key(0, button); }
  /// The seat pad `pad` plays (0 for the first player, 1 for the second), or -1 while
  /// it has none.
  int seat_of(int pad) const;

  // Replays. Every call above is an input of the run and is noted for the engine's
  // recorders, except while a recorded input is being applied.
  void begin_recorded() { ++recorded_depth_; }
  void end_recorded() { --recorded_depth_; }
  bool applying_recorded() const { return recorded_depth_ > 0; }
  /// Whether the gamepad was the last thing used: the first pad touch then moves the
  /// focus instead of only showing it. Outlives scenes, so a tape starts with it.
  bool pad_in_use() const { return pad_in_use_; }
  void set_pad_in_use(bool yes) { pad_in_use_ = yes; }
  /// While set (a replay on show), the player's own pointers and keys press only the
  /// buttons it accepts (the replay's controls), held apart from the recorded ones;
  /// the rest of the player's input does nothing.
  std::function<bool(const Button&)> live_only;

  // Called by the engine.
  /// The scene is being replaced: held buttons and the focus belong to the old one.
  void forget_presses();
  /// Step 3, before the frame's input events: releases held over from the last frame.
  void begin_input();
  /// End of every frame.
  void end_frame() { ++frames_; }

  /// How far a stick must be pushed to move the focus one step.
  static constexpr float kStickStep = 0.5f;

 private:
  struct Held {
    Button* button = nullptr;
    long long frame = 0;     // frames_ at the press
    bool releasing = false;  // let go, waiting for a frame to have seen the press
  };
  Button* press(const std::string& source, Button* button);
  void release(const std::string& source);
  void release_now(const std::string& source);
  void move_focus(glm::vec2 direction);
  void use_pad(bool yes) { pad_in_use_ = yes; }
  void set_axes();
  bool ad_covers() const;
  /// Presses the scene's pause control, if one is shown and in reach.
  void press_pause();
  bool live_limited() const { return live_only && !applying_recorded(); }
  Button* live_press(const std::string& source, Button* button);
  std::string_view pad_key(int seat, PadButton button) const;
  /// Whether a reachable button answers a key of seat `seat`'s layout (Start aside).
  bool plays_seat(int seat) const;
  /// The seat of the layout whose keys `button` answers, or -1.
  int seat_of(const Button& button) const;
  /// Seats pad `pad` on a screen for two, if a seat is free; its seat or -1.
  int take_seat(int pad);

  Engine& engine_;
  std::map<std::string, Held> held_;  // "pointer 3", "key return", "pad 0 a" -> its button
  long long frames_ = 0;
  Button* focus_ = nullptr;
  bool pad_in_use_ = false;
  bool left_ = false, right_ = false, up_ = false, down_ = false;  // arrow keys
  std::map<int, glm::vec2> sticks_;
  int recorded_depth_ = 0;
  float touch_target_ = 0.0f;
  bool key_seen_ = false;
  static constexpr int kSeats = 2;
  static constexpr int kNoPad = -1;
  std::vector<PadKey> pad_layouts_[kSeats];
  int seated_[kSeats] = {kNoPad, kNoPad};  // the pad in each seat
  int keyboard_seat_ = -1;        // the seat whose controls the keyboard pressed on this screen
  bool seats_checked_ = false;    // whether this scene was asked if it has a second seat
};

}  // namespace eng
