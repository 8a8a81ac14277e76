#pragma once
// Confetti over the champion's ring: every child of this object falls, drifts and
// spins, and starts again from the top once it reaches the floor. Only looks.

#include <cmath>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"  // clock().delta()

namespace game::scenes {

class Confetti : public eng::Component {
 public:
  std::string_view class_name() const override { return "Confetti"; }

  float top = 6.0f;
  float floor = 0.45f;
  float fall_speed = 0.9f;  ///< metres per second

  void on_frame() override {
    const float dt = clock().delta();
    time_ += dt;
    int i = 0;
    for (eng::GameObject* bit : object().children()) {
      const float phase = static_cast<float>(i++) * 0.37f;
      glm::vec3 p = bit->local_position;
      p.y -= fall_speed * (0.7f + 0.3f * std::sin(phase * 3.1f)) * dt;
      p.x += 0.25f * std::sin(time_ * 1.7f + phase) * dt;
      if (p.y < floor) p.y += top - floor;
      bit->local_position = p;
      bit->local_rotation =
          glm::angleAxis(time_ * (2.0f + phase), glm::normalize(glm::vec3(std::sin(phase), 1.0f, std::cos(phase))));
    }
  }

 private:
  float time_ = 0.0f;
};

}  // namespace game::scenes
