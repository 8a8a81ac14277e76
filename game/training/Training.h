#pragma once
// Training: a practice fight against any unlocked opponent, in the arena of that
// opponent's first round, with robot B standing still, only walking, or fighting as
// in round N (1 to 10: that round's delays and damage tiers). Both healths refill
// when they run low, special moves cost no charges, and a readout shows the last
// blow (damage, limb, frames from the press to the contact), robot B's state and the
// distance. The whole practice runs in the sandbox over the save: it writes none of
// the twelve keys and no campaign figure, pays no cash and gives no gift for good.
// HOME (a gamepad's B or Back) leaves to the selection scene; any other way out
// ends it too.

#include <string>

#include "engine/engine.h"
#include "engine/scene/component.h"
#include "game/fight/round_tiers.h"

namespace game {
class scriptManager;
}

namespace game::training {

/// How robot B behaves.
enum class Behaviour { StandStill, WalkOnly, Round };

/// The practice in progress, outliving the scene loads that start and end it.
class TrainingSession : public RoundLender {
 public:
  static TrainingSession& install(eng::Engine& engine);
  static TrainingSession* of(eng::Engine& engine) { return engine.service<TrainingSession>(); }
  explicit TrainingSession(eng::Engine& engine) : engine_(engine) {}

  /// Starts a practice against opponent 0 (Optimus), 1 (SW) or 2 (Mirage); false
  /// when that opponent is still locked.
  bool start(int opponent);
  /// Whether opponent 0, 1 or 2 may be practised against (it is unlocked).
  bool unlocked(int opponent) const;
  bool active() const { return active_; }
  int scene() const { return scene_; }
  /// While robot B fights as in round N in the practice's arena: round N's scene.
  std::optional<int> lent_round_scene() const override;

  Behaviour behaviour = Behaviour::Round;
  int round = 1;  ///< for Behaviour::Round, 1 to 10

 private:
  void before_build(int number);
  eng::Engine& engine_;
  bool active_ = false;
  bool loading_ = false;
  int scene_ = -1;
  eng::Listening loads_;
};

/// The selection scene's TRAINING button.
class TrainingLauncher : public eng::Component {
 public:
  std::string_view class_name() const override { return "TrainingLauncher"; }
  const eng::OperationTable& operations() const override;
  /// Training against the opponent on show.
  void StartTraining();
  /// Whether the opponent on show may be practised against now.
  bool can_train() const;
};

/// In every fight scene, before the round controller (its refills come before the
/// controller's win and defeat checks); idle unless a practice is on.
class TrainingCoach : public eng::Component {
 public:
  std::string_view class_name() const override { return "TrainingCoach"; }
  const eng::OperationTable& operations() const override;

  scriptManager* round = nullptr;  ///< set by the scene

  void on_start() override;
  void on_frame() override;

  void TrainStill();
  void TrainWalk();
  /// Robot B fights as in round n (1 to 10).
  void TrainRound(int n);
  void TrainRoundDown();
  void TrainRoundUp();
  /// HOME (also a gamepad's B or Back): to the selection scene.
  void LeaveTraining();
  /// A blow's button was pressed (bound next to the fight's own handler).
  void BlowPressed();

  /// Healths at or below these refill to 100.
  static constexpr float kRefillA = 20.0f;
  static constexpr float kRefillB = 8.0f;
  static constexpr int kFreeCharges = 9;

 private:
  bool on() const;
  void apply_behaviour();
  void build_panel();
  void show_readout();

  float last_health_B_ = 100.0f;
  std::uint64_t press_frame_ = 0;
  std::string last_blow_ = "NONE YET";
};

}  // namespace game::training
