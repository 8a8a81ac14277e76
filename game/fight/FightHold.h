#pragma once
// Holds the fight while something covers it: an ad on the overlay, or any blocking
// panel but the round's own end cards (the unlock panel, the loading cover, the pause
// panel and what it opens). Held means no game time passes: robot B cannot land a
// blow on a robot A the player cannot steer. The hold lets go only of the time scale
// it set itself, so a pause pressed meanwhile stays a pause; a scale set back while
// the cover stays is held again. The hold follows the buttons of the frame; what
// covers the fight between two frames (a console's call) finds the next frame's
// physics steps still running, so robot A's receiver also takes no blow while
// fight_covered() holds.

#include "engine/scene/component.h"

namespace eng {
class Scene;
}

namespace game {

/// Whether an ad or a blocking panel other than the round's end cards covers `scene` now.
bool fight_covered(const eng::Scene& scene);

class FightHold : public eng::Component {
 public:
  std::string_view class_name() const override { return "FightHold"; }

  /// Last in the scene: after the start-ups that set the time scale, and after the
  /// buttons of the frame that opened a panel.
  void on_start() override { follow(); }
  void on_frame() override { follow(); }

  /// Whether an ad or a blocking panel covers the fight now.
  bool covered() const;
  bool holding() const { return holding_; }

 private:
  void follow();

  bool holding_ = false;
  float held_scale_ = 1.0f;
};

}  // namespace game
