#pragma once
// How the real-time loop keeps its pace when the swap does not: one frame per refresh
// of the display, and no frame at all while there is nothing to show.
//
//   FramePacer pacer(frame_period(refresh_hz));
//   pacer.restart(now());
//   loop: run a frame; sleep(pacer.rest_after(now()));

namespace desk {

/// Seconds per frame for a display that refreshes `refresh_hz` times a second;
/// an unknown rate (0 or less, as SDL reports it) counts as 60.
double frame_period(int refresh_hz);

/// What the window is like between two frames.
struct WindowState {
  bool hidden = false;
  bool minimised = false;
  bool focused = true;
  bool paused = false;  ///< the game's time stands still
  bool exposed = false;  ///< part of the window was uncovered and needs drawing again
};

/// Hidden or minimised, or paused since the focus went elsewhere (losing focus presses
/// pause): nothing would change on screen, so the loop waits for an event instead of
/// drawing. An uncovered window is drawn once all the same.
bool wait_for_events(const WindowState& w);

class FramePacer {
 public:
  explicit FramePacer(double period) : period_(period) {}

  /// Pacing starts afresh from `now` (the first frame, or after waiting for events).
  void restart(double now) { next_ = now; }
  /// A frame has ended at `now`: seconds to rest before the next one starts. The
  /// frames keep to the period on average, whatever the sleep's granularity; a frame
  /// that ran long is not caught up on with short ones.
  double rest_after(double now);

  double period() const { return period_; }
  void set_period(double period) { period_ = period; }

 private:
  double period_;
  double next_ = 0.0;  ///< when the frame that runs now was due
};

/// With vsync asked for and granted: whether the swap really holds the frames to the
/// refresh. Some drivers (an offscreen EGL surface, for one) accept the setting and
/// ignore it; a run of frames at more than twice the refresh rate gives them away.
class VsyncCheck {
 public:
  explicit VsyncCheck(double period) : period_(period) {}
  /// One more frame of `seconds`, swap included; false once the swap is found out.
  bool holds(double seconds);

  static constexpr int kFrames = 30;

 private:
  double period_;
  double sum_ = 0.0;
  int frames_ = 0;
  bool holds_ = true;
};

}  // namespace desk
