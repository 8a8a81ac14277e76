#pragma once
// The music of a fight scene: the opponent's round music, looping, from start-up on,
// then once the win or the lose music when the round ends (a fight for two has a
// winner either way: the win music). The round music picks up
// where the last round of the same music left it (the mixer remembers), so a campaign
// hears each track go on rather than its first bars again every round.

#include <string_view>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace game {

class SoundManager : public eng::Component {
 public:
  std::string_view class_name() const override { return "SoundManager"; }

  void on_start() override;  ///< picks the round's music by the scene number and plays it
  void on_frame() override;  ///< switches to the win or the lose music, once

  static constexpr float kVolume = 0.2f;
  /// The round's music fades out over this at the round's end rather than stopping dead.
  static constexpr double kFadeOut = 0.6;
  /// Picked up mid-phrase, it fades in over this rather than starting with a jump.
  static constexpr double kFadeIn = 0.5;

 private:
  eng::AudioSource* MyAudioPlayer = nullptr;
  eng::ClipRef OptimusRoundsMusic;  ///< scenes 3 to 5
  eng::ClipRef SWRoundsMusic;       ///< scenes 6 to 9
  eng::ClipRef MirageSoundsMusic;   ///< scenes 10 to 12
  eng::ClipRef WinMusic;
  eng::ClipRef LoseMusic;
  bool jeetgya = false;  ///< the win music has been started
  bool haargya = false;  ///< the lose music has been started

  /// Fades the round's music out and plays `music` once, after the announcer's calls.
  void play_once(const eng::ClipRef& music);
};

}  // namespace game
