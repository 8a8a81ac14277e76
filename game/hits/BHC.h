#pragma once
// On a volume of robot B: only tells the log what touched it.

#include "engine/scene/component.h"

namespace game {

class BHC : public eng::Component {
 public:
  std::string_view class_name() const override { return "BHC"; }
  void on_trigger_enter(eng::Volume& other) override;
};

}  // namespace game
