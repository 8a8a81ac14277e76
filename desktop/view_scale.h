#pragma once
// How many pixels the 3D view gets: a share of the window's (each side), chosen from
// how long the last frames took to draw against the frame's budget, between a floor
// (where it starts) and a ceiling; or one share the player fixed. Anti-aliasing is the step above the
// ceiling: on when asked, or, left to the game, only while frames hold the budget
// with it. Pure arithmetic, so the choices can be tested without a GPU.
//
//   ViewScale scale;
//   scale.set_limits({.scale_floor = 0.6f, .scale_ceiling = 1.0f}, true);
//   scale.observe(drawing_seconds, 1.0 / 60.0);  // after every frame
//   draw_3d_at(window * scale.scale(), scale.antialias());
//
// A page cannot wait for its GPU, and its frames never come faster than the display:
// observe_unfinished() takes the frame's own work and its interval instead.

#include <array>

#include "engine/services/application.h"

namespace desk {

class ViewScale {
 public:
  static constexpr float kLowest = 0.5f;  ///< below this the picture falls apart
  static constexpr float kStep = 0.05f;   ///< scales come in steps, so targets are rarely remade
  /// Frames at one scale before a step up: the spell the next step is foretold from.
  static constexpr int kCalmFrames = 30;

  /// Takes new limits (held to kLowest..1, the floor at most the ceiling, a fixed
  /// share at most the ceiling). A scale that will follow the frame times starts at
  /// the floor; one that will not, at the ceiling.
  void set_limits(const eng::ViewQuality& limits, bool follows_time = false);
  const eng::ViewQuality& limits() const { return limits_; }
  /// One frame took `seconds` to draw, `view_seconds` of them its 3D view (negative:
  /// not told apart, and the whole frame is taken to go with the view's pixels);
  /// `budget` is what a frame may take. The view's share is foretold at other scales
  /// by its pixels, the rest kept as it is: after a spell at one scale the view climbs
  /// to the highest scale whose foretold frames, their slow tenth too, hold the budget
  /// with room to spare; it steps down as soon as the frames near the budget, to a
  /// scale foretold to hold it again.
  void observe(double seconds, double budget, double view_seconds = -1.0);
  /// A frame this many budgets long was missed outright: down at once.
  static constexpr double kLate = 1.5;
  /// A scale that came late is not climbed back to for this many frames (the page).
  static constexpr int kLateMemory = 600;
  /// For drawing whose end cannot be waited for (the page): `work` is the frame's own
  /// time (the game and its drawing calls), `interval` the time since the frame before.
  /// Calm frames (little work, on time) climb a step at a time, since the work does not
  /// show what the GPU pays for more pixels; a late frame steps down one, and that
  /// scale is not tried again for a while. An interval past `kPause` is a pause (a
  /// hidden tab), not a frame.
  void observe_unfinished(double work, double interval, double budget);
  static constexpr double kPause = 0.25;
  /// Frames a page's GPU may draw behind its calls: a late one so soon after a step
  /// down was drawn at the scale before it, and steps no further.
  static constexpr int kGpuBehind = 2;
  float scale() const { return scale_; }
  bool antialias() const { return antialias_; }

 private:
  /// A drawn frame's time and its 3D view's share, at the scale it was drawn at.
  struct Drawn {
    double seconds = 0.0, view_seconds = 0.0;
  };
  /// The `share` (0.5: the median, 0.9: the slow tenth) of the kept frames' times as
  /// foretold at `scale`.
  double foretold(float scale, double share) const;
  /// How much the view's time grows (a share of it) from this scale to `scale`.
  double view_growth(float scale) const;
  /// The median of the kept frames' times, or of their views'.
  double kept_median(bool view) const;
  /// Whether the kept frames foretell that `scale` holds `budget` with room to spare.
  bool holds(float scale, double budget) const;
  void go_to(float scale);
  void step_down(double budget);
  void climb(double budget);
  /// Over the budget: anti-aliasing off first (true when that was the step).
  bool drop_antialias();
  /// Calm at the ceiling: anti-aliasing on, when left to the game and not yet failed.
  void try_antialias();
  /// Counts calm frames in a row; true when a spell of kCalmFrames is over.
  bool calm_spell_over(bool calm);
  eng::ViewQuality limits_;
  float scale_ = 1.0f;
  bool antialias_ = false;
  bool antialias_failed_ = false;  // tried on its own and missed the budget: not again
  std::array<Drawn, kCalmFrames> drawn_{};  // the latest frames at this scale, a ring
  int drawn_count_ = 0;                      // frames drawn at this scale
  struct Spell {
    float scale = 0.0f;
    double view_seconds = 0.0;  ///< the median
  } spell_before_;  // the scale before this one, as its frames left it
  static constexpr int kFreshSpell = 4 * kCalmFrames;  // frames at this scale that spell is good for
  int calm_ = 0;
  bool limited_ = false;  // limits taken once: the scale goes on from where it is
  long long unfinished_frames_ = 0;  // seen by observe_unfinished
  float came_late_ = 2.0f;           // the lowest scale that came late lately
  long long late_until_ = 0;         // the frame that memory ends at
  long long stepped_down_at_ = -kGpuBehind - 1;  // the frame of the last step down
};

}  // namespace desk
