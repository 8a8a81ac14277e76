/*
 * Reduces a run's frame times to a few figures and puts them into words; the report extends the
 * plain line with ratios to the floor frame.
 */
#include "desktop/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace desk {

FrameStats summarize(std::vector<double> frame_ms) {
  FrameStats s;
  s.frames = static_cast<int>(frame_ms.size());
  if (frame_ms.empty()) return s;
  std::sort(frame_ms.begin(), frame_ms.end());
  const std::size_t n = frame_ms.size();
  s.median_ms = n % 2 ? frame_ms[n / 2] : 0.5 * (frame_ms[n / 2 - 1] + frame_ms[n / 2]);
  // The rank counts from 1, hence the 1 taken off below: 250 frames give 247.5, rounded up to 248,
  // so index 247 of the sorted times.
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(n)));
  s.p99_ms = frame_ms[std::clamp<std::size_t>(rank, 1, n) - 1];
  const double total = std::accumulate(frame_ms.begin(), frame_ms.end(), 0.0);
  s.fps = total > 0.0 ? 1000.0 * static_cast<double>(n) / total : 0.0;
  return s;
}

std::string describe(const FrameStats& s) {
  char line[160];
  std::snprintf(line, sizeof line, "%d frames: median %.2f ms, p99 %.2f ms, %.1f fps", s.frames, s.median_ms,
                s.p99_ms, s.fps);
  return line;
}

std::string describe(const FrameReport& r) {
  // Without a floor median the divisor is 1, so the ratios print as plain milliseconds instead of
  // dividing by zero.
  const double floor = r.floor.median_ms > 0.0 ? r.floor.median_ms : 1.0;
  char line[200];
  std::snprintf(line, sizeof line, "; floor median %.2f ms; median/floor %.2f, p99/floor %.2f; 3D scale %.2f (lowest %.2f)",
                r.floor.median_ms, r.game.median_ms / floor, r.game.p99_ms / floor, r.scale_median, r.scale_lowest);
  return describe(r.game) + line;
}

}  // namespace desk
