#pragma once
// The arena's crowd in the fight scenes and the entrance: a murmur looping on this
// object's own source, and its reactions, layered on the source of the object named
// "CrowdReactions": a swell when a blow costs either robot 10 or more, a cheer when
// the round is won, a groan when it is lost (both after the announcer's calls; a fight
// for two is cheered whoever wins), and a roar when the bell starts the countdown. It reads the fight state and writes none of it.

#include <string_view>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace game {

class CrowdSound : public eng::Component {
 public:
  std::string_view class_name() const override { return "CrowdSound"; }

  void on_create() override;  ///< finds the reactions' source
  void on_start() override;   ///< loads the clips and starts the murmur
  void on_frame() override;   ///< reacts to what happened since the last frame

 private:
  eng::AudioSource* murmur_ = nullptr;
  eng::AudioSource* reactions_ = nullptr;
  eng::ClipRef swell_, cheer_, groan_;
  // What the crowd last saw; it reacts to changes only.
  float health_A_ = 0.0f, health_B_ = 0.0f;
  bool won_ = false, lost_ = false, bell_ = false;

  void react(const eng::ClipRef& clip, float level, double delay = 0.0);
};

}  // namespace game
