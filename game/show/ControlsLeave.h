#pragma once
// Once the round is over the fight's controls have nothing left to do: they leave, all
// of them (the round controller hides only some), from the knock-out's own frame on, so
// the blow, the fall, the winner and the card are seen clear of greyed buttons. The round's cards and the replay's own
// controls stay. Nothing the fight reads changes: a hidden button is one no press reaches.

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace game {

class ControlsLeave : public eng::Component {
 public:
  std::string_view class_name() const override { return "ControlsLeave"; }

  /// Set by the scene: whether the fight is a practice, whose healths refill (there
  /// only its round's own end counts).
  std::function<bool()> practising;

  void on_start() override;
  void on_frame() override;
  /// Also here: the knock-out's blow lands after the frame hooks.
  void on_late_frame() override;

 private:
  std::vector<eng::GameObject*> controls_;
};

}  // namespace game
