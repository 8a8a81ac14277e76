#pragma once
// The application: quitting and opening an external address.

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Log;

/// How the front end sizes and smooths the 3D view; the player's settings put it here.
struct ViewQuality {
  enum class Antialias { Off, On, Auto };
  float scale_floor = 0.5f;  ///< shares of the window's width and height, 0.5 to 1
  float scale_ceiling = 1.0f;
  float scale_fixed = 0.0f;  ///< 0: the scale follows the frame time
  /// Auto: on while the frames hold their budget with it.
  Antialias antialias = Antialias::Auto;
};

class Application {
 public:
  explicit Application(Log& log) : log_(log) {}

  /// For a replay: nothing it does reaches outside the game. Addresses are noted but
  /// not opened, and quitting and the window mode are left as they are.
  void keep_inside() { inside_ = true; }
  bool kept_inside() const { return inside_; }

  void quit() {
    if (!inside_) quit_requested_ = true;
  }
  bool quit_requested() const { return quit_requested_; }
  /// Takes a quit request back (the monkey test presses quit buttons too).
  void cancel_quit() { quit_requested_ = false; }

  /// Opens an http:// or https:// address with the desktop's opener, without a shell.
  /// Anything else is refused with a debug log line. Returns whether it was handed on.
  bool open_url(const std::string& url);
  /// Addresses handed on so far (headless runs only record them).
  const std::vector<std::string>& opened() const { return opened_; }

  /// Starts the desktop's opener; unset in headless runs, which only record.
  std::function<void(const std::string&)> launcher;

  /// Whether the game asks for the whole screen; the desktop follows it every frame.
  bool fullscreen() const { return fullscreen_; }
  void set_fullscreen(bool on) {
    if (!inside_) fullscreen_ = on;
  }
  /// A player's own toggle (F11): goes through `on_fullscreen_toggle` when the game
  /// keeps the choice, otherwise just flips the state.
  void toggle_fullscreen() {
    if (inside_) return;
    if (on_fullscreen_toggle)
      on_fullscreen_toggle(!fullscreen_);
    else
      fullscreen_ = !fullscreen_;
  }
  std::function<void(bool)> on_fullscreen_toggle;

  /// The system asks for less motion (the browser's prefers-reduced-motion): the
  /// game's own setting starts from it until the player chooses.
  bool prefers_reduced_motion = false;
  /// The desktop reads it every frame.
  ViewQuality view_quality;
  /// Reference pixels that every text grows to, as far as its widget holds it (a
  /// phone's small screen); 0: texts keep their own sizes.
  float least_text_size = 0.0f;

 private:
  Log& log_;
  bool inside_ = false;
  bool quit_requested_ = false;
  bool fullscreen_ = false;
  std::vector<std::string> opened_;
};

/// Starts `xdg-open url` directly (no shell), not waiting for it.
void launch_url_opener(const std::string& url);

}  // namespace eng
