#pragma once
// The door entrance, on the door's trigger object. The door slides aside while a
// robot tagged "B", "C" or "D" stands in its ray; each robot is put on its mark as it
// comes through; when the robot tagged "A" is in, the upper gate moves, the door
// jumps back and the next scene loads.

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/services/static_value.h"

namespace game {

class RayCastOnDoor : public eng::Component {
 public:
  std::string_view class_name() const override { return "RayCastOnDoor"; }
  const eng::OperationTable& operations() const override;

  /// The robot tagged "A" has passed the door. Cleared at start-up.
  static inline eng::Static<bool> AretheyIn{"RayCastOnDoor.AretheyIn", false};

  // Marks of the robots tagged "B", "C", "D" and "A".
  eng::GameObject* OptimusPt = nullptr;
  eng::GameObject* SWPt = nullptr;
  eng::GameObject* MiragePt = nullptr;
  eng::GameObject* BublePt = nullptr;
  eng::GameObject* UpperGate = nullptr;  ///< has a controller with the bool "OP"
  eng::GameObject* Door = nullptr;       ///< slides along its own x
  eng::GameObject* Robo_A = nullptr;     ///< shown when "B" comes in
  eng::GameObject* mypart = nullptr;     ///< shown with Robo_A

  void on_start() override;
  void on_frame() override;
  void on_trigger_enter(eng::Volume& other) override;
  void on_trigger_exit(eng::Volume& other) override;

  /// Leaves for the next scene now.
  void SkipBtn();

 private:
  eng::Sequence closetheDoor();
  /// Puts the robot of `volume` on `mark`, turned to the ring, and stops its walk.
  void to_mark(eng::Volume& volume, const eng::GameObject* mark);
  void load_next_scene();

  float dis = 10.0f;         ///< length of the door ray
  glm::vec3 JanglaPos{0.0f};  ///< the gate's way; it moves 1.3 times this per second
};

}  // namespace game
