#pragma once
// The ring's bell and the countdown's beats, on this object's own source: a tick as
// "3", "2" and "1" come up and the bell as "GO" does; and the bell again whenever
// the fight's BELL is rung (robot A's controller's "bell" goes up). It watches the
// pictures and the controller, and changes neither.

#include <array>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace eng {
class Animator;
}

namespace game {

class Cam_Script_Manager;

class RingSound : public eng::Component {
 public:
  std::string_view class_name() const override { return "RingSound"; }

  void on_start() override;  ///< finds the countdown and robot A, loads the clips
  void on_frame() override;  ///< a beat for every picture that has just come up, a bell for the BELL

  static constexpr float kTickVolume = 0.5f;
  static constexpr float kBellVolume = 0.6f;

 private:
  eng::AudioSource* source_ = nullptr;
  const Cam_Script_Manager* countdown_ = nullptr;
  const eng::Animator* robot_A_ = nullptr;
  eng::ClipRef tick_, bell_;
  std::array<bool, 4> shown_{};  // "3", "2", "1", "GO" as the last frame saw them
  bool rung_ = false;

  void ring(const eng::ClipRef& clip, float volume);
};

}  // namespace game
