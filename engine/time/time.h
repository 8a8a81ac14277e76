#pragma once
// Game time: the clock the engine owns. The engine's frame loop advances it; the
// global time scale changes only through set_scale, which records who changed it
// last, so the console's `get time.scale.by` says why a fight runs slow.
//
//   clock().set_scale(0.0f, "scriptManager.Pause");   // from a component
//   const float dt = clock().delta();

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class Clock {
 public:
  /// Length of one physics step in game seconds.
  static constexpr float physics_step = 0.02f;
  /// Most physics steps one frame may catch up; the rest of the backlog is dropped.
  static constexpr int max_steps_per_frame = 8;

  /// Global time scale: 1 in play, 0 paused. Outlives scenes.
  float scale() const { return scale_; }
  /// The one way to change the time scale; `who` names the setter for the console.
  void set_scale(float scale, std::string_view who);
  /// Who set the scale last ("engine" until someone does).
  const std::string& scale_set_by() const { return set_by_; }

  /// Scaled time of the current frame; inside a physics step, the step time.
  float delta() const { return in_physics_step_ ? physics_step : frame_delta_; }
  /// Unscaled time of the current frame.
  float real_delta() const { return frame_real_delta_; }
  /// Game seconds since the engine started (sum of scaled frame times).
  double game_clock() const { return clock_; }
  std::uint64_t frame_count() const { return frames_; }

  /// Hit-stop: the picture of this frame stays on screen for `frames` frames in all,
  /// while game time runs on: only what is shown stops, so nothing the game computes
  /// changes. A longer hold already running wins.
  void hold_picture(int frames);
  /// Whether this frame shows the held picture again instead of a new one.
  bool picture_held() const { return picture_held_; }
  /// Whether this frame's picture is the one the next frames will hold.
  bool picture_hold_starts() const { return !picture_held_ && hold_left_ > 0; }

  /// A replay puts game time back where its tape began (the scale goes through
  /// set_scale like any other change).
  void restore(double game_clock, std::uint64_t frames) {
    clock_ = game_clock;
    frames_ = frames;
  }

 private:
  friend class Engine;  // the frame loop alone advances the clock
  void begin_frame(double real_seconds);
  /// A frame in which no time passes (a paused replay): the frame count stays too.
  void hold_frame() {
    frame_real_delta_ = 0.0f;
    frame_delta_ = 0.0f;
  }
  void set_frame_delta(float scaled_seconds) { frame_delta_ = scaled_seconds; }
  void set_in_physics_step(bool in) { in_physics_step_ = in; }

  float scale_ = 1.0f;
  std::string set_by_ = "engine";
  float frame_delta_ = 0.0f;
  float frame_real_delta_ = 0.0f;
  double clock_ = 0.0;
  std::uint64_t frames_ = 0;
  bool in_physics_step_ = false;
  int hold_left_ = 0;  ///< frames after this one that show its picture
  bool picture_held_ = false;
};

}  // namespace eng
