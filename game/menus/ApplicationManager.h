#pragma once
// A bare quit for a button of any scene.

#include "engine/scene/component.h"

namespace game {

class ApplicationManager : public eng::Component {
 public:
  std::string_view class_name() const override { return "ApplicationManager"; }
  const eng::OperationTable& operations() const override;

  void Quit();
};

}  // namespace game
