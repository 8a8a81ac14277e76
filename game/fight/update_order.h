#pragma once
// The fight's update order, first to last: every fight component runs its hooks in
// the step the fight scene gives it, whatever line of the builder made it; components
// of one step run in the order they were added.

namespace game {

enum class FightStep : int {
  /// LevelManager: every fight component starts with the scene number published.
  Navigation = -11,
  /// The ring, the stands, the main camera and its tracking point.
  Arena,
  /// Robot B's leg-attack mark for robot A: before the round controller, so the mark
  /// is where robot B stands in that step.
  OpponentMark,
  /// Both robots: rigs, controllers, limb volumes, hit receivers, effects.
  Robots,
  /// The practice coach: its refills come before the round's win and defeat checks.
  Coach,
  /// scriptManager, the round controller (and its car).
  Round,
  /// The campaign's figures: after the round controller, so they see a win in the
  /// frame that pays it.
  Tally,
  /// Robot B's distance: after the round controller, so it reads the distance of the
  /// same physics step.
  DistanceFeed,
  /// The blows, the music and the arena's sound: after the round controller, so a
  /// frame's sounds follow what that frame asked for.
  Sound,
  /// The replay, the fight screen, the cameras and the car's controls.
  Screen,
  /// Hit feedback: last of the scene's own, it shows what this frame's fight did.
  Feedback,
  /// Whatever joins while the round plays (a replay's controls, the practice panel):
  /// the engine's default order, after all of the above.
  Joined = 0,
};

static_assert(static_cast<int>(FightStep::Feedback) == -1, "the fight's own steps run before anything that joins");

constexpr int order_of(FightStep step) { return static_cast<int>(step); }

}  // namespace game
