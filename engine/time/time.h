#pragma once
// Game time. The engine writes these once per frame; components only read them,
// except `scale`, the global time scale that pausing and slow motion change.

#include <cstdint>

namespace eng {

struct Time {
  /// Global time scale: 1 in play, 0 paused. Outlives scenes.
  static inline float scale = 1.0f;
  /// Length of one physics step in game seconds.
  static constexpr float physics_step = 0.02f;
  /// Most physics steps one frame may catch up; the rest of the backlog is dropped.
  static constexpr int max_steps_per_frame = 8;

  /// Scaled time of the current frame; inside a physics step, the step time.
  static float delta() { return in_physics_step ? physics_step : frame_delta; }
  /// Unscaled time of the current frame.
  static float real_delta() { return frame_real_delta; }
  /// Game seconds since the engine started (sum of scaled frame times).
  static double game_clock() { return clock; }
  static std::uint64_t frame_count() { return frames; }

  static void reset() {
    scale = 1.0f;
    frame_delta = frame_real_delta = 0.0f;
    clock = 0.0;
    frames = 0;
    in_physics_step = false;
  }

  // Written by the engine's frame loop only.
  static inline float frame_delta = 0.0f;
  static inline float frame_real_delta = 0.0f;
  static inline double clock = 0.0;
  static inline std::uint64_t frames = 0;
  static inline bool in_physics_step = false;
};

}  // namespace eng
