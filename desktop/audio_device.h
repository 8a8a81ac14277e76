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
  /// less evenly than a window's; it starts with the cushion, then follows the clock.
  static constexpr double kPageMaxQueuedSeconds = 0.3;
  static constexpr double kPageCushionSeconds = 0.12;

 private:
  SDL_AudioDeviceID device_ = 0;
  bool page_output_ = false;  // the browser page's worklet plays the mix
  [[maybe_unused]] bool subsystem_ = false;  // the desktop's SDL audio only
  AudioCursor cursor_;
  std::vector<float> buffer_;
};

}  // namespace desk
