#pragma once
// The ring's ropes, posts and corner pads fade where they stand between the picture
// and a robot, and come back once clear: a rope across a fighter is never the
// subject. Reads the drawn shot (a cut included), so it runs after whatever cuts.
// Changes only how those parts are drawn.

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace eng {
class Camera;
class Visual;
}  // namespace eng

namespace game {

class RopeFade : public eng::Component {
 public:
  std::string_view class_name() const override { return "RopeFade"; }
  /// How much of a faded part is still drawn, and how fast it goes (per second).
  static constexpr float kFaded = 0.2f;
  static constexpr float kRate = 8.0f;

  void on_start() override;
  void on_late_frame() override;

 private:
  struct Part {
    eng::Visual* visual;
    float alpha;  // its own
  };
  std::vector<Part> parts_;
  eng::Camera* camera_ = nullptr;
  eng::GameObject* robots_[2] = {nullptr, nullptr};
};

/// The shortest distance between the segments p0-p1 and q0-q1.
float segment_distance(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& q0, const glm::vec3& q1);

}  // namespace game
