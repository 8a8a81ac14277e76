#pragma once
// Every audio clip of the game. The name is the resource name; the file is
// the name plus ".wav". CMake reads the names (and the announcer's lines, which
// espeak-ng speaks at build time) from the table below, so keep one entry per line.

#include <array>
#include <string>
#include <string_view>

namespace game::sound {

enum class ClipKind {
  Blow,   // a blow's impact, from the contact on
  Swing,  // a move's air, from its start
  MusicLoop,
  Stinger,
  CrowdLoop,      // the arena's murmur, under the music
  CrowdReaction,  // the arena answering a big blow or the round's end
  Voice,          // the announcer: a spoken line given a robot's timbre
  Ring,           // the ring's bell, the countdown's tick and a refused press's tick
};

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
  SwingPunch,
  SwingKick,
  SwingPower,
  SwingSweep,
  SwingLastKick,
  GamePlay1,
  GamePlay2,
  GamePlay3,
  YouWin,
  YouLose,
  CrowdMurmur,
  CrowdSwell,
  CrowdCheer,
  CrowdGroan,
  VoiceRound1,
  VoiceRound2,
  VoiceRound3,
  VoiceRound4,
  VoiceRound5,
  VoiceRound6,
  VoiceRound7,
  VoiceRound8,
  VoiceRound9,
  VoiceRound10,
  VoiceFight,
  VoiceKO,
  VoiceYouWin,
  VoiceYouLose,
  VoicePlayer1Wins,
  VoicePlayer2Wins,
  CountdownTick,
  RingBell,
  RefusedTick,
};

struct ClipInfo {
  ClipId id;
  std::string_view name;
  ClipKind kind;
  std::string_view line = {};  // what the announcer says; voices only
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
    ClipInfo{ClipId::SwingPunch, "Swing Punch", ClipKind::Swing},
    ClipInfo{ClipId::SwingKick, "Swing Kick", ClipKind::Swing},
    ClipInfo{ClipId::SwingPower, "Swing Power", ClipKind::Swing},
    ClipInfo{ClipId::SwingSweep, "Swing Sweep", ClipKind::Swing},
    ClipInfo{ClipId::SwingLastKick, "Swing Last Kick", ClipKind::Swing},
    ClipInfo{ClipId::GamePlay1, "GamePlay1", ClipKind::MusicLoop},
    ClipInfo{ClipId::GamePlay2, "GamePlay2", ClipKind::MusicLoop},
    ClipInfo{ClipId::GamePlay3, "GamePlay3", ClipKind::MusicLoop},
    ClipInfo{ClipId::YouWin, "YouWin", ClipKind::Stinger},
    ClipInfo{ClipId::YouLose, "YouLose", ClipKind::Stinger},
    ClipInfo{ClipId::CrowdMurmur, "Crowd Murmur", ClipKind::CrowdLoop},
    ClipInfo{ClipId::CrowdSwell, "Crowd Swell", ClipKind::CrowdReaction},
    ClipInfo{ClipId::CrowdCheer, "Crowd Cheer", ClipKind::CrowdReaction},
    ClipInfo{ClipId::CrowdGroan, "Crowd Groan", ClipKind::CrowdReaction},
    ClipInfo{ClipId::VoiceRound1, "Voice Round 1", ClipKind::Voice, "Round one"},
    ClipInfo{ClipId::VoiceRound2, "Voice Round 2", ClipKind::Voice, "Round two"},
    ClipInfo{ClipId::VoiceRound3, "Voice Round 3", ClipKind::Voice, "Round three"},
    ClipInfo{ClipId::VoiceRound4, "Voice Round 4", ClipKind::Voice, "Round four"},
    ClipInfo{ClipId::VoiceRound5, "Voice Round 5", ClipKind::Voice, "Round five"},
    ClipInfo{ClipId::VoiceRound6, "Voice Round 6", ClipKind::Voice, "Round six"},
    ClipInfo{ClipId::VoiceRound7, "Voice Round 7", ClipKind::Voice, "Round seven"},
    ClipInfo{ClipId::VoiceRound8, "Voice Round 8", ClipKind::Voice, "Round eight"},
    ClipInfo{ClipId::VoiceRound9, "Voice Round 9", ClipKind::Voice, "Round nine"},
    ClipInfo{ClipId::VoiceRound10, "Voice Round 10", ClipKind::Voice, "Round ten"},
    ClipInfo{ClipId::VoiceFight, "Voice Fight", ClipKind::Voice, "Fight!"},
    ClipInfo{ClipId::VoiceKO, "Voice KO", ClipKind::Voice, "K.O.!"},
    ClipInfo{ClipId::VoiceYouWin, "Voice You Win", ClipKind::Voice, "You win!"},
    ClipInfo{ClipId::VoiceYouLose, "Voice You Lose", ClipKind::Voice, "You lose!"},
    ClipInfo{ClipId::VoicePlayer1Wins, "Voice Player 1 Wins", ClipKind::Voice, "Player one wins!"},
    ClipInfo{ClipId::VoicePlayer2Wins, "Voice Player 2 Wins", ClipKind::Voice, "Player two wins!"},
    ClipInfo{ClipId::CountdownTick, "Countdown Tick", ClipKind::Ring},
    ClipInfo{ClipId::RingBell, "Ring Bell", ClipKind::Ring},
    ClipInfo{ClipId::RefusedTick, "Refused Tick", ClipKind::Ring},
};

// Seconds a clip of each kind may last.
struct LengthRange {
  double min;
  double max;
};

constexpr LengthRange length_range(ClipKind kind) {
  switch (kind) {
    case ClipKind::Blow:
      return {0.1, 1.2};
    case ClipKind::Swing:
      return {0.1, 0.6};
    case ClipKind::MusicLoop:
      return {40.0, 60.0};
    case ClipKind::Stinger:
      return {2.0, 4.0};
    case ClipKind::CrowdLoop:
      return {6.0, 16.0};
    case ClipKind::CrowdReaction:
      return {1.0, 4.0};
    case ClipKind::Voice:
      return {0.3, 2.0};
    case ClipKind::Ring:
      return {0.05, 3.0};
  }
  return {0.0, 0.0};
}

constexpr bool is_loop(ClipKind kind) { return kind == ClipKind::MusicLoop || kind == ClipKind::CrowdLoop; }

inline std::string file_name(const ClipInfo& clip) { return std::string(clip.name) + ".wav"; }

}  // namespace game::sound
