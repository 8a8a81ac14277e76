#pragma once
// Stand-in until the round navigation lands: only the static the fight reads.

#include "engine/scene/component.h"
#include "engine/services/static_value.h"

namespace game {

class LevelManager : public eng::Component {
 public:
  std::string_view class_name() const override { return "LevelManager"; }
  static inline eng::Static<int> ActiveSceneNo{"LevelManager.ActiveSceneNo", 0};
};

}  // namespace game
