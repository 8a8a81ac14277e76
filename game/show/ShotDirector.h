#pragma once
// Where the fight's own camera cannot show a moment, the picture cuts to a shot that
// can (changing nothing the game computes: the cut is the main camera's drawn shot):
// - a blow that lands while the camera shows the robots small, cut by the frame or
//   one behind the other (the special moves' wide and low looks) is seen in a close-up
//   from the side, for a second; so is any moment the camera would put a robot under
//   the fight's controls, and every close-up keeps them clear of the controls;
// - from the knock-out on, the blow and the fall in that close-up, then the winner in
//   the picture's right part, the loser beside it, the round's card at the left; a
//   defeat's card slides in only once the fall has been seen.

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/camera.h"
#include "engine/scene/component.h"
#include "game/show/framing.h"

namespace eng {
class Widget;
}

namespace game {

class ShotDirector : public eng::Component {
 public:
  std::string_view class_name() const override { return "ShotDirector"; }

  /// Real seconds a blow's close-up holds.
  static constexpr float kCloseUpSeconds = 1.0f;
  /// Real seconds from the knock-out to the winner's shot, and of the move there.
  static constexpr float kFallSeconds = 1.6f;
  static constexpr float kToWinnerSeconds = 1.4f;
  /// Real seconds a defeat's card waits (the fall) and a card takes to slide in; a
  /// win's card comes with the move to the winner.
  static constexpr float kDefeatBeat = 1.8f;
  static constexpr float kCardSlide = 0.35f;

  /// Off, the fight's own camera stays on while the round is on (a fight for two:
  /// neither player may lose sight of a robot); the knock-out is shot as ever.
  bool blow_close_ups = true;

  void on_start() override;
  void on_late_frame() override;

 private:
  struct CardPart {
    eng::Widget* widget;
    float x;  // its own offset across
  };
  void end_of_round(float dt);
  /// Whether the fight's own shot shows a blow well: both robots tall, whole and seen.
  bool shows_blow(const eng::Camera::Shot& own, const framing::Bounds& a, const framing::Bounds& b) const;
  void slide_card(const std::vector<CardPart>& card, float t);

  eng::Camera* camera_ = nullptr;
  eng::GameObject* robot_A_ = nullptr;
  eng::GameObject* robot_B_ = nullptr;
  std::vector<CardPart> win_card_, defeat_card_;
  float last_A_ = 0.0f, last_B_ = 0.0f;
  int unscored_ = 0;
  bool primed_ = false;
  float close_up_left_ = 0.0f;
  float rechoose_in_ = 0.0f;
  float ended_for_ = -1.0f;  // real seconds since the knock-out; below 0 while fighting
  framing::CloseUp how_;
  eng::Camera::Shot shot_;
};

}  // namespace game
