#pragma once
// On a limb volume of robot A. Contacts mean nothing here: robot B's receiver reads
// the volume's tag.

#include "game/hits/limb.h"

namespace game {

class AHC : public LimbComponent {
 public:
  std::string_view class_name() const override { return "AHC"; }
};

}  // namespace game
