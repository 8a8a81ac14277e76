#pragma once
// The replay's controls and the fight's way to it: WATCH REPLAY on the win and defeat
// panels, and pause, speed and SKIP while a replay is on show (game/replay/RoundTape.h).

#include "engine/scene/component.h"

namespace game::replay {

/// In every fight scene: ends the round's tape when the round ends, and starts its replay.
class RoundReplay : public eng::Component {
 public:
  std::string_view class_name() const override { return "RoundReplay"; }
  const eng::OperationTable& operations() const override;

  void on_late_frame() override;
  /// WATCH REPLAY.
  void WatchReplay();
  /// Whether WATCH REPLAY would start a replay now.
  bool can_watch() const;
};

/// On the replay's overlay.
class ReplayControls : public eng::Component {
 public:
  std::string_view class_name() const override { return "ReplayControls"; }
  const eng::OperationTable& operations() const override;

  void ReplayPause();
  /// Percent of the recorded speed: 50, 100 or 200.
  void ReplaySpeed(int percent);
  void ReplaySkip();
};

}  // namespace game::replay
