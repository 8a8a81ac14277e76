#pragma once
// Recordings: what a run or a scene received, so that the same seed and the same
// inputs give the same run again. A recording is a small text of our own:
//
//   ringbots-recording 1                  the format's version
//   build 0.1.0                           the build that made it (another is refused)
//   seed 1
//   mode autoplay                         who played: autoplay, console, window, scene
//   ads headless                          how the ad stand-in ran: headless or overlay
//   value LevelCashPref 0                 the stored values at the start, one a line
//   state ...                             optional: a snapshot taken at the start
//   f 0.016666666666666666 600            600 frames of that many real seconds
//   key_down J                            an input between two frames
//   @pointer_down -1 960 540              an input that arrived inside the next frame
//   hash 0123456789abcdef                 optional: the state hash at the end
//   end 42 9f3c...                        the number of lines above and their FNV-1a hash
//
// Reading checks everything: the first and last lines, the line count, the hash of
// the bytes before the last line and every line's form. A recording that fails any
// check is refused as a whole, never played in part.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Engine;

inline constexpr int kRecordingVersion = 1;

/// What a recording may hold, checked before anything is played: frames of at most a
/// second (the window records a tenth at most), a whole run of at most this many
/// frames (two days at 60 a second), pointers within this far of the reference frame,
/// scene numbers up to this one, and texts (key names, console lines) this long.
inline constexpr double kLongestRecordedFrame = 1.0;
inline constexpr long long kMostRecordedFrames = 10'000'000;
inline constexpr float kFarthestPoint = 1e6f;
inline constexpr int kHighestScene = 9999;
inline constexpr std::size_t kLongestInputText = 4096;

struct Recording {
  std::string build;
  std::uint64_t seed = 1;
  std::string mode;
  std::string ads = "headless";
  /// The stored values at the start, in the order they were read.
  std::vector<std::pair<std::string, int>> values;
  /// Optional snapshot lines taken at the start ("state NAME TEXT").
  std::vector<std::string> state;
  /// Frames and inputs, in the order they happened.
  std::vector<std::string> events;
  /// The state hash at the end; empty when the run did not say.
  std::string end_hash;
};

/// The recording as text, ending with its check line.
std::string write_recording(const Recording& recording);
/// Parses and checks `text`; on a fault, nothing and `why` says which in one line.
std::optional<Recording> read_recording(std::string_view text, std::string& why);

/// 64-bit FNV-1a, as the check line and the state hash use it.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325ULL);
/// 16 lower-case hex digits.
std::string hex64(std::uint64_t value);
/// A float written so that it reads back to the same bits.
std::string exact(float v);
std::string exact(double v);

/// The text up to the first blank; `rest` keeps what follows it.
std::string_view next_word(std::string_view& rest);

/// Whether `event` is a line a recording may hold ("f ...", an input, "@" input),
/// every number in range as the type it is applied as. A console input may only be a
/// command that changes the game as a player would (call, set, press, release, ads).
bool valid_event(std::string_view event);

/// Collects one recording's events as the engine reports them.
class Recorder {
 public:
  explicit Recorder(Recording start) : recording_(std::move(start)) {}
  /// A frame of `real_seconds`; runs of equal frames share one line.
  void frame(double real_seconds);
  /// An input; `in_frame` when it arrived inside a frame (posted work).
  void input(std::string_view line, bool in_frame);
  /// The recording so far.
  const Recording& recording() const { return recording_; }
  Recording& recording() { return recording_; }

 private:
  Recording recording_;
  bool last_is_frame_ = false;
  double last_seconds_ = 0.0;
  long long last_count_ = 0;
};

/// Plays a recording's events back on an engine, one recorded frame at a time.
/// `as_recorded`: the inputs are a replay's own, apart from the player's (a replay
/// on show within a run); otherwise they stand for the run's inputs themselves (the
/// run played again), taking every road the original inputs took.
class Playback {
 public:
  Playback(std::vector<std::string> events, bool as_recorded);
  /// Applies the inputs up to the next frame, posts the inputs that arrived inside
  /// it and runs it with `run_frame`; false when no frame is left (the inputs after
  /// the last frame are applied all the same).
  bool step(Engine& engine, const std::function<void(double)>& run_frame);
  bool finished() const;
  /// Frames still to come.
  long long frames_left() const;

 private:
  void apply_until_frame(Engine& engine);
  std::vector<std::string> events_;
  std::size_t next_ = 0;
  std::size_t last_frame_line_ = 0;
  bool as_recorded_ = false;
  long long left_in_line_ = 0;  // frames still to run of events_[next_ - 1]
  double seconds_ = 0.0;
};

/// Applies one recorded input line (without "@") to the engine; false if it is not one.
/// `as_recorded` as for Playback: the router and the recorders see a replay's own input.
bool apply_input(Engine& engine, std::string_view line, bool as_recorded);

}  // namespace eng
