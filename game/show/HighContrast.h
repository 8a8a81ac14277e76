#pragma once
// The ring in high contrast, while the player's setting is on: the arena darkened,
// both robots lit from within in light colours and their gloves brightest, so that
// robots and gloves stand out from whatever is behind them. Follows the setting from
// frame to frame and gives every part its own colour back when it goes off. Changes
// nothing the fight reads.

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace eng {
class Visual;
}

namespace game {

class HighContrast : public eng::Component {
 public:
  std::string_view class_name() const override { return "HighContrast"; }

  void on_start() override;  ///< notes every part's own look
  void on_frame() override;  ///< follows the setting

  /// The arena keeps this share of its brightness.
  static constexpr float kArenaShade = 0.16f;

 private:
  enum class Role { Arena, Robot, Glove };
  struct Part {
    eng::Visual* visual;
    Role role;
    glm::vec4 color, accent;
    float emissive;
  };
  void set(bool on);
  std::vector<Part> parts_;
  bool on_ = false;
};

}  // namespace game
