#pragma once
// The ring's announcer in the fight scenes, on this object's own source (the voice
// bus: the rest of the mix ducks while it speaks): "Round N" as the round opens and
// "Fight!" straight after, both called before the first exchange; then, once the
// knock-out's impact has rung, "K.O.!" followed by "You win!" or "You lose!" (in a
// fight for two, "Player one wins!" or "Player two wins!"), and only then the win or
// lose music (SoundManager waits kEndCallsSeconds for them). It
// follows the fight state, not the banners, so it speaks whatever the screen shows;
// it writes none of the state.
//
// Lines are queued and spoken one after another, on the audio clock: the voice is
// real time, like the sounds it talks over. Every line starts as a clip on the
// voice source, so the mixer's on_clip_start says which line starts when.

#include <deque>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace game {

class Announcer : public eng::Component {
 public:
  std::string_view class_name() const override { return "Announcer"; }

  /// The round it calls; 0: the fight scene's own (a versus set counts its own rounds).
  int RoundNo = 0;

  void on_start() override;  ///< loads the lines and calls the round
  void on_frame() override;  ///< the knockout's lines; speaks the next line when it is due

  /// Seconds after the scene opens that "Round N" starts.
  static constexpr double kRoundCallAt = 0.05;
  /// Silence between two lines.
  static constexpr double kGap = 0.1;
  /// "K.O.!" waits this long after the round ends, so the blow that ended it is heard.
  static constexpr double kKnockoutCallAfter = 0.3;
  /// The end's two lines are over by then: the win or lose music starts.
  static constexpr double kEndCallsSeconds = 1.9;

 private:
  struct Line {
    eng::ClipRef clip;
    double not_before;  // audio clock
  };
  eng::AudioSource* voice_ = nullptr;
  eng::ClipRef fight_, knockout_, you_win_, you_lose_, player_1_wins_, player_2_wins_;
  std::deque<Line> queue_;
  double free_at_ = 0.0;  // audio clock: the line being spoken and its gap are over
  bool ended_ = false;    // the knockout has been called

  double now() const;
  void say(eng::ClipRef clip, double not_before = 0.0);
};

}  // namespace game
