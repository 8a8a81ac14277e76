#pragma once
// Frame-time figures: the median, the 99th percentile (nearest rank) and the frame
// rate over the whole run; and the game's frames told against the floor frame drawn
// between them (see ScenePainter::draw_floor).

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

/// The game's frames, the floor frames drawn after each, and the 3D view's scale.
struct FrameReport {
  FrameStats game;
  FrameStats floor;
  /// Where the drawing was waited for: its 3D view, and the rest (canvas, filter up).
  FrameStats view, rest;
  float scale_median = 1.0f;  ///< of the 3D view, over the frames
  float scale_lowest = 1.0f;
};
/// describe(game), then "; floor median 8.00 ms; median/floor 1.25, p99/floor 1.60;
/// 3D scale 0.85 (lowest 0.70)".
std::string describe(const FrameReport& r);

}  // namespace desk
