#pragma once
// The blows' sounds of a fight scene, on two sources: its own for robot A's moves,
// and `Sen` (on "LastKickAudioSource") shared by robot B's blows and robot A's last
// kick. A blow sounds twice, once each: its swing when its sound request is raised
// (the move starts), and its impact in the frame the struck robot loses health (the
// contact; for the last kick, the knock-out). A blow that misses only swings; a
// second contact of the same blow (both feet of a sweep) adds no second impact. It
// never clears a request: whoever raised one decides how long it stays set.

#include <array>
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
  void on_frame() override;   ///< swings for the requests just raised, impacts for health just lost

  /// Game seconds after its swing within which a blow can still land (the last
  /// kick's knock-out comes half a second after its contact, in slow motion).
  static constexpr double kLandWithin = 3.0;
  static constexpr float kSwingVolume = 0.5f;

 private:
  enum class Robot { A, B };  // the attacker
  struct Move;                // a row of the move table, in PunchesSoundManager.cpp
  static std::span<const Move> moves();

  eng::AudioSource* MySoundPlayer = nullptr;
  eng::AudioSource* Sen = nullptr;
  // The impacts.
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
  // The swings, shared by moves of one kind.
  eng::ClipRef PunchSwing, KickSwing, PowerSwing, SweepSwing, LastKickSwing;

  /// Each attacker's latest blow: what it was, when it started (game time), whether
  /// it has landed.
  struct Blow {
    const Move* move = nullptr;
    double since = 0.0;
    bool landed = false;
  };
  std::array<Blow, 2> blows_{};
  std::array<bool, 12> raised_{};  // each request as the last frame saw it
  std::array<float, 2> health_{};  // the health each attacker's blows take, last frame

  void land(Robot attacker, float health);
};

}  // namespace game
