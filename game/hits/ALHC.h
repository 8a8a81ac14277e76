#pragma once
// On robot A's left-hand volume. Contacts mean nothing here: robot B's receiver
// reads the volume's tag.

#include "game/hits/limb.h"

namespace game {

class ALHC : public LimbComponent {
 public:
  std::string_view class_name() const override { return "ALHC"; }
};

}  // namespace game
