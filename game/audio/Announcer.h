#pragma once
// The ring's announcer in the fight scenes, on this object's own source: "Round N"
// as the round opens and "Fight!" after it, then at the end "K.O.!" followed by
// "You win!" or "You lose!" as the win or the defeat panel comes up. It follows the
// fight state, not the banners, so it speaks whatever the screen shows; it writes
// none of the state.
//
// Lines are queued and spoken one after another, on the audio clock: the voice is
// real time, like the sounds it talks over.

#include <deque>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace game {

class Announcer : public eng::Component {
 public:
  std::string_view class_name() const override { return "Announcer"; }

  void on_start() override;  ///< loads the lines and calls the round
  void on_frame() override;  ///< the knockout's lines; speaks the next line when it is due

  /// Seconds after the scene opens that "Round N" starts.
  static constexpr double kRoundCallAt = 0.4;
  /// Silence between two lines.
  static constexpr double kGap = 0.25;

 private:
  struct Line {
    eng::ClipRef clip;
    double not_before;  // audio clock
  };
  eng::AudioSource* voice_ = nullptr;
  eng::ClipRef fight_, knockout_, you_win_, you_lose_;
  std::deque<Line> queue_;
  double free_at_ = 0.0;  // audio clock: the line being spoken and its gap are over
  bool ended_ = false;    // the knockout has been called

  double now() const;
  void say(eng::ClipRef clip, double not_before = 0.0);
};

}  // namespace game
