#pragma once
// A test rig for the entrance arc: hold space to draw the object towards `midObj`,
// hold "a" to draw it towards `finalObj`, both at twice the frame's share.

#include "engine/scene/component.h"

namespace game {

class cube_jumpscript : public eng::Component {
 public:
  std::string_view class_name() const override { return "cube_jumpscript"; }

  eng::GameObject* midObj = nullptr;
  eng::GameObject* finalObj = nullptr;

  void on_frame() override;
};

}  // namespace game
