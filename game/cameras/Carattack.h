#pragma once
// The car of the car transformation. When it reaches robot B it knocks it up, backs
// off for 1.5 s, takes 10 from robot B's health and turns back into robot A.

#include <string_view>

#include "engine/scene/component.h"
#include "engine/services/static_value.h"

namespace game {

class Carattack : public eng::Component {
 public:
  std::string_view class_name() const override { return "Carattack"; }
  const eng::OperationTable& operations() const override;

  /// The car has hit robot B and drives back. Cleared at start-up.
  static inline eng::Static<bool> carback{"Carattack.carback", false};
  /// What the ram takes from robot B, 1.5 s after it.
  static constexpr float kDamage = 10.0f;

  eng::GameObject* realrobot = nullptr;  ///< robot A's model, shown again at the end
  eng::GameObject* Enem = nullptr;       ///< robot B

  void on_start() override;
  void on_trigger_enter(eng::Volume& other) override;

  /// 1.5 s after the hit: the blow counts and the car starts turning back.
  void method();
  /// 2.5 s later: robot A is back.
  void Delay();
};

}  // namespace game
