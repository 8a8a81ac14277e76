#pragma once
// A desktop session: the SDL window with its GL ES 3.0 context, the renderer, the input
// mapping and the sound device, hooked to one engine. Every engine frame then ends with
// the ad countdown, a rendered picture and the frame's sound, whoever runs the frame
// (the real-time loop, a fixed-step screenshot run or the console).
//
//   std::string why;
//   auto session = desk::Session::open(engine, {}, why);
//   if (!session) { report(why); return; }
//   engine.load_now(0);
//   return session->play();

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/frame_pacer.h"
#include "engine/services/listeners.h"
#include "desktop/frame_stats.h"
#include "desktop/scene_painter.h"

namespace eng {
class Engine;
}

namespace desk {

class AudioDevice;
class InputMapper;
class Renderer;

/// Whether DISPLAY or WAYLAND_DISPLAY names a display (an empty value names none).
bool display_available();

struct SessionConfig {
  glm::ivec2 size{1280, 720};
  /// Hidden: no window is shown (any video driver, or the offscreen one when there
  /// is no display) and frames are drawn into an offscreen target of `size`.
  bool hidden = false;
  bool vsync = true;
  bool sound = true;
  /// The 3D view's scale follows the frames' drawing times (the game's own loops);
  /// else it keeps the ceiling or the player's fixed share, so pictures repeat.
  bool scale_follows_time = false;
};

class Session {
 public:
  static std::unique_ptr<Session> open(eng::Engine& engine, const SessionConfig& config, std::string& why);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  /// Handles the window's pending events; false once it has been closed.
  bool poll_events();
  /// The game at real frame time (capped at kLongestFrame) until it quits, or for
  /// `frames` frames when given; exit status. Without vsync it keeps to the display's
  /// refresh rate; hidden, minimised, or paused by losing focus, it waits for events.
  int play(std::optional<int> frames = std::nullopt);
  /// Keeps the window up for `seconds` of real time (or until it is closed), still
  /// running frames: for a last word to the player after the game has quit.
  void linger(double seconds);
  /// Runs `frames` frames of `seconds` each and times every one, drawing included,
  /// each followed by a floor frame, timed apart.
  FrameReport measure(int frames, double seconds);
  /// A frame's own work and the interval since the one before, as a caller that cannot
  /// wait for the GPU (the page) timed them: they size the next frames' 3D view.
  void frame_timed(double work_seconds, double interval_seconds);
  /// Measures named objects of the last frame's view (hidden sessions only; the kept
  /// frame is drawn over, so write it first).
  std::vector<Coverage> coverage(const std::vector<std::string>& names);
  /// Writes the last drawn frame (hidden sessions only).
  bool write_png(const std::string& path, std::string& why) const;
  /// Off, frames run without being drawn: a run that only measures (the measure draws
  /// what it needs) spares the cost, and draw_now() draws the frame it keeps.
  void set_drawing(bool on) { drawing_on_ = on; }
  void draw_now();
  void follow_fullscreen();
  const Renderer& renderer() const { return *renderer_; }
  /// The GL context came back after the browser took it away: everything it held
  /// (shaders, meshes, textures, text, the 3D view's own target, the hit-stop's copy of
  /// the picture) is made again. False, with why, when it cannot be.
  bool rebuild_renderer(std::string& why);

  static constexpr double kLongestFrame = 0.1;

 private:
  struct Window;
  explicit Session(eng::Engine& engine);
  void end_of_frame();
  glm::ivec2 drawable() const;
  void fit_canvas();
  /// A hit-stop's picture: kept when it starts, shown again while it lasts.
  void keep_picture();
  bool show_held_picture();

  eng::Engine& engine_;
  SessionConfig config_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<InputMapper> input_;
  std::unique_ptr<AudioDevice> audio_;
  /// The display's refresh rate in Hz (0: unknown), read again when the window moves.
  int refresh_rate() const;
  WindowState window_state() const;

  bool closed_ = false;
  bool drawing_on_ = true;
  bool paced_by_swap_ = false;
  bool focused_ = true;
  bool exposed_ = false;
  bool display_changed_ = false;
  /// The 3D view is timed apart where the drawing is waited for (not the page).
  bool times_view() const;
  double frame_budget_ = 1.0 / 60.0;  // seconds a frame may take to draw
  struct DrawTime {
    double seconds = -1.0, view_seconds = -1.0;  // -1: not timed
  } last_draw_;
  eng::Listening drawing_;            // end_of_frame() on the engine's frame observers
};

}  // namespace desk
