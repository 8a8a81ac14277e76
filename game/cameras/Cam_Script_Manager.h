#pragma once
// The fight start: once the robot has landed the bell starts a four-second countdown
// ("3", "2", "1", "GO"), the camera swings from following to circling, and the scene
// after this one loads. The skip control runs the same countdown.

#include "engine/scene/component.h"
#include "engine/services/static_value.h"

namespace game {

class Cam_Script_Manager : public eng::Component {
 public:
  std::string_view class_name() const override { return "Cam_Script_Manager"; }
  const eng::OperationTable& operations() const override;

  /// The countdown was started with the bell. Cleared at start-up.
  static inline eng::Static<bool> startFight{"Cam_Script_Manager.startFight", false};

  // Set by the scene; the countdown pictures and the loading picture start hidden.
  eng::GameObject* three = nullptr;
  eng::GameObject* two = nullptr;
  eng::GameObject* one = nullptr;
  eng::GameObject* go = nullptr;
  eng::GameObject* loadingImage = nullptr;
  eng::GameObject* bell = nullptr;  ///< the bell control

  void on_start() override;
  void on_frame() override;

  /// Bell pressed: the countdown starts again from "3".
  void StartFight();
  /// Bell released.
  void startfightUp();
  /// Skip: one more countdown alongside any running one.
  void skipbtn();

 private:
  eng::Sequence startFight_Co();
};

}  // namespace game
