#pragma once
// Counts a fight into the campaign's figures: each attack robot A throws, and the
// round's win with what it paid. It only watches; the fight never waits on it.

#include <string>

#include "engine/scene/component.h"

namespace eng {
class Animator;
}

namespace game {

class scriptManager;

class CampaignTally : public eng::Component {
 public:
  std::string_view class_name() const override { return "CampaignTally"; }

  // ---- Fields the scene supplies ----
  eng::Animator* Anim_A = nullptr;
  scriptManager* round = nullptr;

  void on_frame() override;

 private:
  std::string last_state_;
  bool counted_win_ = false;
};

}  // namespace game
