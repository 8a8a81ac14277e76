#pragma once
// Puts the game back at full speed when its scene starts: the time scale outlives
// scenes, and a scene left during a pause or slow motion would keep it.

#include "engine/scene/component.h"

namespace game {

class cammm : public eng::Component {
 public:
  std::string_view class_name() const override { return "cammm"; }
  void on_start() override;
};

}  // namespace game
