#pragma once
// How loud the arena is around the fight. The blows' clips peak at -2.6 dBFS at
// volume 1 and the music at 0.2 of a -3 dBFS track; the crowd murmurs under the
// music, and its reactions and the announcer sit between the music and the blows, so
// the blows stay the loudest sounds of a fight. All of these play on the effects bus,
// under the player's effects volume (eng::Mixer::set_volume).

namespace game::arena {

constexpr float kMurmur = 0.08f;  ///< peaks near 0.06: under the music's 0.14
constexpr float kSwell = 0.3f;    ///< a blow that costs a lot
constexpr float kCheer = 0.42f;   ///< the win
constexpr float kGroan = 0.38f;   ///< the defeat
constexpr float kAnnouncer = 0.55f;  ///< the voice peaks near 0.44, half the blows' level

/// A blow that takes this much health or more makes the crowd draw breath.
constexpr float kBigBlow = 10.0f;

}  // namespace game::arena
