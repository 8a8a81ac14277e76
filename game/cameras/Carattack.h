#pragma once
// The car of the car transformation. Only its drive-back flag lives here for now;
// the class is completed with the arena entrances (the car's hit on robot B).

#include <string_view>

#include "engine/scene/component.h"
#include "engine/services/static_value.h"

namespace game {

class Carattack : public eng::Component {
 public:
  std::string_view class_name() const override { return "Carattack"; }

  /// The car has hit robot B and drives back.
  static inline eng::Static<bool> carback{"Carattack.carback", false};
};

}  // namespace game
