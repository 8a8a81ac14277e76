#pragma once
// Every fight is taped as it is played: from its scene's load, the stored values and
// a snapshot of the state at that moment (statics, dice, clock, ad overlay), then
// every frame length and input, until the round ends. WATCH REPLAY plays the tape
// back in the same scene: the state is put back as it was, the scene loads again
// and the taped frames run with their inputs, in a sandbox over the save, so that
// nothing of the replay is ever saved. The player's own input meanwhile reaches only
// the replay's controls (pause, 0.5x / 1x / 2x, SKIP); at the tape's end the game
// stands exactly where the round ended, at its win or defeat panel.

#include <memory>
#include <optional>

#include "engine/engine.h"
#include "engine/services/recording.h"

namespace game::replay {

class RoundTape : public eng::Service, eng::FrameDriver {
 public:
  /// Puts a tape on `engine` (game::install does): it hooks the scene loads and frames.
  static RoundTape& install(eng::Engine& engine);
  static RoundTape* of(eng::Engine& engine) { return engine.service<RoundTape>(); }

  explicit RoundTape(eng::Engine& engine) : engine_(engine) {}

  /// The round of the active scene is over: the tape ends with this frame.
  void round_over();
  /// The round played since the active scene loaded has ended, and its tape is there to watch.
  bool can_watch() const;
  /// Starts the replay at the next frame.
  void watch();
  bool playing() const { return playing_; }
  void toggle_pause() { paused_ = !paused_; }
  bool paused() const { return paused_; }
  /// Recorded frames per frame shown: 0.5, 1 or 2.
  void set_speed(double speed) { speed_ = speed; }
  double speed() const { return speed_; }
  /// Runs the rest of the tape at once and leaves the replay.
  void skip() { skipping_ = true; }
  /// Whether the last replay ended in the state its tape ended in.
  std::optional<bool> last_replay_matched() const { return matched_; }
  /// The finished tape, if any.
  const std::optional<eng::Recording>& tape() const { return tape_; }

  /// Whether a button is one of the replay's controls (the player's input reaches only these).
  static bool is_control(const eng::Button& button);

 private:
  void before_build(int number);
  void after_frame();
  void drive(double real_seconds) override;
  void start();
  void finish();
  void abandon();
  enum class Sandbox { Close, KeepUntilLeft };
  void stop(Sandbox sandbox);
  void close_sandbox();
  void hold_on_card(eng::Scene& scene);
  void inert_fight_controls();
  void restore_snapshot();
  void build_controls();

  eng::Engine& engine_;
  std::unique_ptr<eng::Recorder> recorder_;
  int recording_scene_ = -1;
  bool ending_ = false;
  // Rewarded videos unanswered when the recording began, and those of the finished tape.
  std::vector<eng::Ads::RewardCallback> recording_videos_, tape_videos_;
  bool live_ads_outcome_ = true;
  std::optional<eng::Recording> tape_;
  int tape_scene_ = -1;
  bool tape_won_ = false;
  bool held_on_card_ = false;
  std::unique_ptr<eng::Playback> playback_;
  bool starting_ = false, restoring_ = false, playing_ = false, paused_ = false, skipping_ = false;
  bool in_drive_ = false;
  double speed_ = 1.0;
  double credit_ = 0.0;
  std::optional<bool> matched_;
  eng::Listening loads_, frames_;
};

}  // namespace game::replay
