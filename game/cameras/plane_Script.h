#pragma once
// The landing plane in the ring: the entering robot touching it has landed. It is put
// on the landing spot, the walker stops and the fight start can begin.

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace game {

class plane_Script : public eng::Component {
 public:
  std::string_view class_name() const override { return "plane_Script"; }

  eng::GameObject* Jump_Object = nullptr;  ///< the jump trigger, shown at start-up
  eng::GameObject* mid_Object = nullptr;   ///< the apex trigger, shown at start-up
  eng::GameObject* RP = nullptr;           ///< hidden at the landing
  eng::GameObject* land_obj = nullptr;     ///< marks the landing spot

  void on_start() override;
  void on_trigger_enter(eng::Volume& other) override;

 private:
  glm::vec3 _land_pos{0.0f};  ///< land_obj's place at start-up
};

}  // namespace game
