#pragma once
// Robot B's receiver scores nothing for some blows that land (the surprise uppercut
// strikes robot A in no scoring state), yet the player saw the glove go in. Carried by
// robot B, this hears the same volume entries as its receiver and counts each such
// throw that met it, once, so the picture shows it land (HitFeedback, ShotDirector).
// Changes nothing the fight reads.

#include "engine/scene/component.h"

namespace eng {
class Animator;
}

namespace game {

class UnscoredContact : public eng::Component {
 public:
  std::string_view class_name() const override { return "UnscoredContact"; }

  void on_start() override;
  void on_physics_step() override;
  void on_trigger_enter(eng::Volume& other) override;

  /// The unscored throws that met robot B so far.
  int count() const { return count_; }
  /// The one on `robot` (robot B), if it carries one.
  static const UnscoredContact* of(const eng::GameObject* robot);

 private:
  bool throwing() const;

  eng::Animator* attacker_ = nullptr;
  int count_ = 0;
  bool armed_ = true;  // a throw counts once, however often its glove goes in
};

}  // namespace game
