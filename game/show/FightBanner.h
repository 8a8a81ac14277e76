#pragma once
// The big words across a fight: "ROUND N" then "FIGHT!" as the scene opens, and
// "K.O." the moment a robot's health is spent. Runs on real time, so the words keep
// their pace in a knockout's slow motion; changes nothing the fight reads.

#include <vector>

#include "engine/scene/component.h"

namespace eng {
class Text;
}

namespace game {

class FightBanner : public eng::Component {
 public:
  std::string_view class_name() const override { return "FightBanner"; }
  /// The banner's text widget, set by the scene.
  eng::Text* Banner = nullptr;
  /// Panels that, while open, the banner keeps out of (it would show through them).
  std::vector<eng::GameObject*> Covers;
  /// The round it calls; 0: the fight scene's own (a versus set counts its own rounds).
  int RoundNo = 0;

  void on_start() override;
  void on_frame() override;

  static constexpr float kRoundSeconds = 1.3f;
  static constexpr float kFightSeconds = 0.9f;
  static constexpr float kKnockoutSeconds = 2.4f;

 private:
  void say(const char* words, float font_size);
  float clock_ = 0.0f;
  float knockout_at_ = -1.0f;
};

}  // namespace game
