#pragma once
// On robot A's right-hand volume. Its start-up brings game time back to normal
// speed, so no fight opens in the slow motion of the last one's last kick.

#include "game/hits/limb.h"

namespace game {

class ARHC : public LimbComponent {
 public:
  std::string_view class_name() const override { return "ARHC"; }
  const eng::OperationTable& operations() const override;

  void on_start() override;

  /// For the scene's animation events: 1 off robot B and a short flinch.
  eng::Sequence SmashReceive();

 private:
  /// For the scene's animation events: 20 off robot B.
  void death_B();
};

}  // namespace game
