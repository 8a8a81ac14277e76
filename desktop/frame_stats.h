#pragma once
// Frame-time figures: the median, the 99th percentile (nearest rank) and the frame
// rate over the whole run.

#include <string>
#include <vector>

namespace desk {

struct FrameStats {
  int frames = 0;
  double median_ms = 0.0;
  double p99_ms = 0.0;
  double fps = 0.0;  ///< frames over their total time
};

FrameStats summarize(std::vector<double> frame_ms);
/// "600 frames: median 4.21 ms, p99 6.80 ms, 231.5 fps"
std::string describe(const FrameStats& s);

}  // namespace desk
