/*
 * Works out how long the loop rests, when it waits for events, and whether the swap keeps to the
 * refresh.
 */
#include "desktop/frame_pacer.h"

namespace desk {

double frame_period(int refresh_hz) { return 1.0 / (refresh_hz > 0 ? refresh_hz : 60); }

bool wait_for_events(const WindowState& w) {
  if (w.exposed) return false;
  return w.hidden || w.minimised || (!w.focused && w.paused);
}

double FramePacer::rest_after(double now) {
  next_ += period_;
  if (next_ < now) next_ = now;
  return next_ - now;
}

bool VsyncCheck::holds(double seconds) {
  if (!holds_) return false;
  sum_ += seconds;
  if (++frames_ < kFrames) return true;
  // At 60 Hz the 30 frames must take 0.25 s or more; otherwise the answer stays false.
  holds_ = sum_ >= 0.5 * period_ * kFrames;
  sum_ = 0.0;
  frames_ = 0;
  return holds_;
}

}  // namespace desk
