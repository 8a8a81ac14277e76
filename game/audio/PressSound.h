#pragma once
// A press the screen refuses (an attack greyed until the robots stand, WATCH REPLAY
// with no tape yet) answers with a dull tick on this object's own source, while the
// button shakes: the player hears that the press arrived and was turned down. It reads
// the scene's buttons and changes nothing.

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace eng {
class Scene;
}

namespace game {

class PressSound : public eng::Component {
 public:
  std::string_view class_name() const override { return "PressSound"; }

  void on_start() override;  ///< loads the tick; refusals made before it are not heard
  void on_frame() override;  ///< one tick for the presses refused since the last frame

  static constexpr float kVolume = 0.3f;

 private:
  long long refusals() const;

  eng::AudioSource* source_ = nullptr;
  eng::ClipRef tick_;
  long long heard_ = 0;
};

/// The object "PressSound" with its source and the component, in a scene with buttons.
void add_press_sound(eng::Scene& scene);

}  // namespace game
