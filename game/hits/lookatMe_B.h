#pragma once
// Robot B's hit receiver. Only the part the round controller needs lives here for now;
// the class is completed with the hit reception (its fields, hooks and sequences).

#include <string_view>

#include "engine/scene/component.h"
#include "engine/services/static_value.h"

namespace game {

class lookatMe_B : public eng::Component {
 public:
  std::string_view class_name() const override { return "lookatMe_B"; }

  /// Robot B's health, 0 to 100; 30 until the receiver's first start-up sets 100.
  static inline eng::Static<float> health_B{"lookatMe_B.health_B", 30.0f};
};

}  // namespace game
