#pragma once
// On robot B's right-hand volume: the second way robot B's right punch hurts robot
// A, when it lands on robot A's body while robot A is not attacking.

#include "game/hits/limb.h"

namespace game {

class BRHC : public LimbComponent {
 public:
  std::string_view class_name() const override { return "BRHC"; }
  const eng::OperationTable& operations() const override;

  void on_trigger_enter(eng::Volume& other) override;

  /// 3 off robot A, which flinches for 0.6 s.
  eng::Sequence health_Dec();
};

}  // namespace game
