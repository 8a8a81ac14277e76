#pragma once
// The canvas and its widgets. Widgets are components on objects under the scene's
// canvas, placed in a 1920 x 1080 reference frame: `anchor` is a point of the
// canvas in 0..1 (0,0 top left), `offset` moves it in reference pixels, and the
// widget's rectangle of `size` is centred there. A window of another shape grows the
// frame to that shape (a phone's wide screen makes it wider than 1920), so widgets
// anchored to an edge sit at the screen's edge; headless runs keep 1920 x 1080.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/operations.h"

namespace eng {

/// A named texture; the headless build keeps only the name.
struct Picture {
  std::string name;
  bool operator==(const Picture&) const = default;
};

struct Rect {
  glm::vec2 min{0.0f}, max{0.0f};
  bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  glm::vec2 centre() const { return (min + max) * 0.5f; }
};

class Widget : public Component {
 public:
  bool has_hooks() const override { return false; }
  glm::vec2 anchor{0.5f, 0.5f};
  glm::vec2 offset{0.0f};
  glm::vec2 size{200.0f, 80.0f};
  glm::vec4 color{1.0f};
  /// A panel's backdrop sets this: presses on it stop there and never reach the
  /// widgets drawn before it (the fight controls under an open panel).
  bool blocks_pointer = false;
  /// Covers the canvas's whole frame whatever its shape (a panel's veil, the loading
  /// cover); anchor, offset and size are then unused.
  bool fill = false;
  /// Rectangle in reference pixels, in its canvas's frame.
  Rect rect() const;
};

class Canvas : public Component {
 public:
  std::string_view class_name() const override { return "Canvas"; }
  bool has_hooks() const override { return false; }
  static constexpr glm::vec2 reference{1920.0f, 1080.0f};
  /// The reference frame grown to a window's shape: 1080 high on a wide window,
  /// 1920 wide on a tall one.
  static glm::vec2 frame_for(glm::vec2 window);
  /// The frame widgets are placed in; the desktop sets it from the window.
  glm::vec2 frame = reference;
  /// Whether buttons draw the badge of their key (the player's choice).
  bool show_key_hints = true;
  /// Every text, label and badge is drawn this many times its size (the player's
  /// choice); a text still keeps to its widget's rectangle.
  float text_scale = 1.0f;
  /// Controls drawn opaque with a strong edge and dark or light ink, whichever stands
  /// out more; sliders carry their figure and a pattern of their own.
  bool high_contrast = false;
  /// The player's reduced motion: a refused press flashes its button where it stands
  /// instead of shaking it.
  bool reduced_motion = false;
};

class Text : public Widget {
 public:
  enum class Align { Left, Center, Right };
  std::string_view class_name() const override { return "Text"; }
  std::string text;
  float font_size = 40.0f;  ///< reference pixels
  Align align = Align::Center;
  /// Where the letters land, as the desktop draws them (one line per newline, centred
  /// on the rectangle's height, aligned across it, shrunk to its width), from a
  /// measure of the bold face's letters; an empty text has an empty one. For layout
  /// checks: what a player sees of the text, not the room it was given.
  Rect ink() const;
};

class Image : public Widget {
 public:
  std::string_view class_name() const override { return "Image"; }
  Picture picture;
};

/// A scene binding: press or release runs `op` on `target` with `arg`.
struct Binding {
  Component* target = nullptr;
  std::string op;
  OpArg arg;
};

class Button : public Widget {
 public:
  std::string_view class_name() const override { return "Button"; }
  Picture image;
  std::string label;
  std::string key_hint;  ///< the keyboard key shown on the button ("J")
  /// The fight key a gamepad button stands for, when it is not `key_hint`: a player who
  /// moves the punch to another key keeps it on the pad's A.
  std::string pad_badge;
  /// Enter, and a gamepad's first focus, take the default button of the panel on top.
  bool is_default = false;
  /// A gamepad's B takes the back button of the panel on top (BACK, HOME, NO).
  bool is_back = false;
  /// The screen's pause control: losing the window's focus, and Esc or Start over an
  /// ad, press it when it is in reach.
  bool is_pause = false;
  std::vector<Binding> on_press;
  std::vector<Binding> on_release;
  /// A widget beside the button (a tick box's line) that takes the button's presses too.
  const Widget* tap_label = nullptr;
  bool held = false;  ///< for the pressed look
  /// Whether a press would be taken now (the gate of the handler it runs); unset:
  /// always. A shown button whose press would be refused is drawn "not ready".
  std::function<bool()> ready_when;
  bool ready() const { return !ready_when || ready_when(); }
  /// Presses made while the button was not ready, and the real clock (seconds) of the
  /// last: the button shakes and a dull tick sounds, so that the player knows the press
  /// was heard. Drawn and sounded only; the press runs its bindings all the same.
  int refusals = 0;
  double refused_at = -1.0e9;
  /// Whether the button stands latched on (a toggle tapped once); drawn pressed in
  /// and ringed until it lets go. Unset: never.
  std::function<bool()> latched_when;
  bool latched() const { return latched_when && latched_when(); }

  void bind_press(Component& target, std::string op, OpArg arg = {});
  void bind_release(Component& target, std::string op, OpArg arg = {});
  /// Runs the press / release bindings in order; one that cannot run (a missing
  /// operation or target, a wrong argument) writes a debug log line and the rest go on.
  /// A release always runs, pressed or not.
  void press();
  void release();
};

class Slider : public Widget {
 public:
  std::string_view class_name() const override { return "Slider"; }
  float min_value = 0.0f;
  float max_value = 1.0f;
  float value = 0.0f;
  /// A lighter part from `value` up to `trail` (lost health draining away); nothing
  /// while it is at or below `value`.
  float trail = 0.0f;
  /// In high contrast the bar carries these words and its value ("ROBO A 80"), and a
  /// hatched bar is striped: two bars read apart by more than their colours.
  std::string label;
  bool hatched = false;
  /// 0..1 of the way from min to max.
  float fraction() const;
  float trail_fraction() const;
};

/// A particle effect: only its playing state and look; the renderer draws it.
class ParticleEffect : public Component {
 public:
  std::string_view class_name() const override { return "ParticleEffect"; }
  bool has_hooks() const override { return false; }
  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  bool is_playing() const { return playing_; }
  glm::vec4 color{1.0f, 0.5f, 0.1f, 1.0f};
  float size = 0.6f;
  /// Loop: a flame that burns while playing. Burst: sparks flying out from the
  /// effect's place, `age` seconds after it started.
  enum class Style { Loop, Burst };
  Style style = Style::Loop;
  float age = 0.0f;
  /// How long a burst lasts.
  static constexpr float kBurstSeconds = 0.4f;

 private:
  bool playing_ = false;
};

class Scene;
/// What a press at `point` (reference pixels) lands on. Later widgets are drawn over
/// earlier ones, so the live widgets are asked from the last in component order down;
/// the first whose rectangle holds the point decides: a button takes the press, a
/// blocking backdrop swallows it (null), any other widget lets it through. A recorded
/// input passes through the buttons the router holds apart for the player's own.
Button* hit_test(const Scene& scene, glm::vec2 point);
/// The same for a finger, whose buttons are at least `min_size` reference pixels each
/// way: a press on no button that lands within a small button's grown area (and on no
/// blocking backdrop above it) takes the nearest such button.
Button* hit_test(const Scene& scene, glm::vec2 point, float min_size);
/// Where a press reaches `button`: its rectangle, grown to `min_size` about its centre.
Rect touch_area(const Button& button, float min_size);
/// Whether a press at the centre of `button` reaches it: nothing blocks or covers it.
bool reachable(const Scene& scene, const Button& button);
/// The live, reachable buttons of the scene, topmost first.
std::vector<Button*> reachable_buttons(const Scene& scene);
/// What of the screen the live widgets hide the scene under, in their canvas's frame:
/// every button and bar, each text's letters, and every picture that is more than a
/// faint veil.
std::vector<Rect> covering_rects(const Scene& scene);

}  // namespace eng
