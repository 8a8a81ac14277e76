#pragma once
// Every audio clip of the game. The name is the resource name; the file is
// the name plus ".wav". CMake reads the names from the table below, so keep
// one entry per line.

#include <array>
#include <string>
#include <string_view>

namespace game::sound {

enum class ClipKind { Blow, MusicLoop, Stinger };

enum class ClipId {
  ShortPunch,
  SuperPunch,
  Kick,
  SuperKick,
  LastKick,
  JabPunch,
  FlipKick,
  LegSweepKick,
  PunchB,
  GamePlay1,
  GamePlay2,
  GamePlay3,
  YouWin,
  YouLose,
};

struct ClipInfo {
  ClipId id;
  std::string_view name;
  ClipKind kind;
};

inline constexpr std::array kClips{
    ClipInfo{ClipId::ShortPunch, "Short Punch", ClipKind::Blow},
    ClipInfo{ClipId::SuperPunch, "Super Punch", ClipKind::Blow},
    ClipInfo{ClipId::Kick, "Kick", ClipKind::Blow},
    ClipInfo{ClipId::SuperKick, "Super Kick", ClipKind::Blow},
    ClipInfo{ClipId::LastKick, "Last Kick", ClipKind::Blow},
    ClipInfo{ClipId::JabPunch, "Jab Punch", ClipKind::Blow},
    ClipInfo{ClipId::FlipKick, "Flip Kick", ClipKind::Blow},
    ClipInfo{ClipId::LegSweepKick, "LegSweep Kick", ClipKind::Blow},
    ClipInfo{ClipId::PunchB, "Punch_B", ClipKind::Blow},
    ClipInfo{ClipId::GamePlay1, "GamePlay1", ClipKind::MusicLoop},
    ClipInfo{ClipId::GamePlay2, "GamePlay2", ClipKind::MusicLoop},
    ClipInfo{ClipId::GamePlay3, "GamePlay3", ClipKind::MusicLoop},
    ClipInfo{ClipId::YouWin, "YouWin", ClipKind::Stinger},
    ClipInfo{ClipId::YouLose, "YouLose", ClipKind::Stinger},
};

// Seconds a clip of each kind may last.
struct LengthRange {
  double min;
  double max;
};

constexpr LengthRange length_range(ClipKind kind) {
  switch (kind) {
    case ClipKind::Blow:
      return {0.15, 1.2};
    case ClipKind::MusicLoop:
      return {8.0, 16.0};
    case ClipKind::Stinger:
      return {2.0, 4.0};
  }
  return {0.0, 0.0};
}

inline std::string file_name(const ClipInfo& clip) { return std::string(clip.name) + ".wav"; }

}  // namespace game::sound
