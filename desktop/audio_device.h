#pragma once
// The sound card side of the mixer. The engine's audio clock moves by real frame time
// whether or not a device exists; after every frame this queues exactly the samples
// of the clock's advance, mixed from the scene's sources, so what plays never steers
// the game. With no device the game goes on silently.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace eng {
class Log;
class Mixer;
class Scene;
}  // namespace eng

namespace desk {

/// Which stretch of the audio clock to mix next: whole samples from where the last
/// stretch ended to the clock now. A jump longer than `longest` frames (a stall, a
/// long scripted run) skips ahead rather than queueing a backlog.
struct AudioCursor {
  std::int64_t next = -1;  ///< first sample not yet mixed; -1 before the first call
  struct Span {
    std::int64_t first = 0;
    int frames = 0;
  };
  Span advance(double clock_seconds, int longest);
};

/// How deep the page's sound queue is kept: deeper than the longest gap between frames
/// seen lately (a gap as long as the queue empties it), within a cushion and a most.
/// The longest gap is forgotten slowly, halving over about ten seconds of frames.
class QueueDepth {
 public:
  QueueDepth(double least_seconds, double most_seconds) : least_(least_seconds), most_(most_seconds) {}
  /// A frame came `gap_seconds` after the one before; the depth to keep now, in seconds.
  double after_frame(double gap_seconds);
  static constexpr double kForget = 0.99885;  ///< a frame's share of the longest gap kept
  static constexpr double kMargin = 0.03;     ///< seconds beyond that gap

 private:
  double least_, most_;
  double longest_ = 0.0;
};

class AudioDevice {
 public:
  /// Opens the default output at 48 kHz stereo float; on failure writes one log line.
  explicit AudioDevice(eng::Log& log);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool is_open() const { return device_ != 0 || page_output_; }
  /// Queues the mix of `scene` for the mixer clock's advance since the last call.
  void feed(const eng::Scene* scene, const eng::Mixer& mixer);

  static constexpr int kBufferFrames = 1024;
  /// The queue is kept under this much sound, so latency stays low.
  static constexpr double kMaxQueuedSeconds = 0.1;
  /// The browser page's worklet queue: deeper, since a page's frames come later and
  /// less evenly than a window's; it starts with the cushion, then follows the clock,
  /// and deepens (by a moment of silence) when frames come further apart than it holds.
  static constexpr double kPageMaxQueuedSeconds = 0.3;
  static constexpr double kPageCushionSeconds = 0.12;
  static constexpr double kPageSlackSeconds = 0.04;

 private:
  SDL_AudioDeviceID device_ = 0;
  bool page_output_ = false;  // the browser page's worklet plays the mix
  [[maybe_unused]] bool subsystem_ = false;  // the desktop's SDL audio only
  AudioCursor cursor_;
  // The page's only: how deep its queue is kept, and when it was last fed (seconds).
  [[maybe_unused]] QueueDepth depth_{kPageCushionSeconds, kPageMaxQueuedSeconds};
  [[maybe_unused]] double last_feed_ = -1.0;
  std::vector<float> buffer_;
};

}  // namespace desk
