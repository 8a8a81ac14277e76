#pragma once
// The blows' sounds of a fight scene. Every frame it turns the fight state's sound
// requests into clips on two sources: its own for robot A's moves, and `Sen` (on
// "LastKickAudioSource") shared by robot B's blows and robot A's last kick. It never
// clears a request: whoever raised one decides how long it stays set.

#include <span>
#include <string_view>

#include "engine/audio/audio.h"
#include "engine/scene/component.h"

namespace game {

class PunchesSoundManager : public eng::Component {
 public:
  std::string_view class_name() const override { return "PunchesSoundManager"; }

  void on_create() override;  ///< finds `Sen`
  void on_start() override;   ///< its own source, the clips, both sources set to play on demand
  void on_frame() override;   ///< robot A's part, then robot B's part

 private:
  enum class Robot { A, B };
  struct Request;  // a row of the request table, in PunchesSoundManager.cpp
  static std::span<const Request> requests();

  eng::AudioSource* MySoundPlayer = nullptr;
  eng::AudioSource* Sen = nullptr;
  eng::ClipRef SinglePunchClip;
  eng::ClipRef SuperPunchSoundClip;
  eng::ClipRef KickClip;
  eng::ClipRef SuperKickClip;
  eng::ClipRef LastKickClip;
  eng::ClipRef JabCrossClip;
  eng::ClipRef FlipKickClip;
  eng::ClipRef LegSweepClip;
  eng::ClipRef PunchClip_B;
  eng::ClipRef InvertedClip_B;
  eng::ClipRef FaceKickClip_B;
  eng::ClipRef LegSweepClip_B;

  /// Plays the first request of `robot`'s part that is set and whose source is free.
  void play_first(Robot robot);
};

}  // namespace game
