#pragma once
// Robot A's hit receiver and step buttons. Only the step flags live here for now;
// the class is completed with the hit reception (its fields, hooks, operations).

#include <string_view>

#include "engine/scene/component.h"
#include "engine/services/static_value.h"

namespace game {

class lookAt : public eng::Component {
 public:
  std::string_view class_name() const override { return "lookAt"; }

  /// Robot A is too close to robot B to walk forward.
  static inline eng::Static<bool> stopMoving{"lookAt.stopMoving", false};
  /// The forward step button is held.
  static inline eng::Static<bool> proceed{"lookAt.proceed", false};
  /// The backward step button is held.
  static inline eng::Static<bool> retreat{"lookAt.retreat", false};
};

}  // namespace game
