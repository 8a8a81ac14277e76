#include "desktop/audio_device.h"

#include <algorithm>
#include <cmath>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/services/log.h"

namespace desk {

AudioCursor::Span AudioCursor::advance(double clock_seconds, int longest) {
  const auto now = static_cast<std::int64_t>(std::llround(clock_seconds * eng::kAudioRate));
  if (next < 0 || now < next) next = now;
  if (now - next > longest) next = now - longest;
  Span span{next, static_cast<int>(now - next)};
  next = now;
  return span;
}

double QueueDepth::after_frame(double gap_seconds) {
  if (gap_seconds >= 0.0) longest_ = std::max(gap_seconds, longest_ * kForget);
  return std::clamp(longest_ + kMargin, least_, most_);
}

#ifdef __EMSCRIPTEN__
// The browser page plays the mix from its own AudioWorklet (web/page/audio_worklet.js)
// rather than SDL's main-thread callback, which a slow frame starves.
namespace {
int page_queued_frames() { return EM_ASM_INT({ return Module.ringbotsAudio ? Module.ringbotsAudio.queued() : 0; }); }
void page_queue(const float* samples, int frames) {
  EM_ASM({ Module.ringbotsAudio && Module.ringbotsAudio.push(HEAPF32.slice($0 >> 2, ($0 >> 2) + $1 * 2)); }, samples, frames);
}
}  // namespace

AudioDevice::AudioDevice(eng::Log& log) {
  page_output_ = EM_ASM_INT({ return Module.ringbotsAudio ? Module.ringbotsAudio.open($0) : 0; }, eng::kAudioRate) != 0;
  if (!page_output_) log.write("no sound: this browser offers no audio worklet");
}

AudioDevice::~AudioDevice() = default;

void AudioDevice::feed(const eng::Scene* scene, const eng::Mixer& mixer) {
  const int longest = static_cast<int>(kPageMaxQueuedSeconds * eng::kAudioRate);
  const AudioCursor::Span span = cursor_.advance(mixer.clock(), longest);
  if (!page_output_ || span.frames <= 0) return;
  const int queued = page_queued_frames();
  if (queued > longest) return;
  // The queue falls by what a frame longer than the game's longest step skipped; kept
  // deeper than the frames' gaps lately, it never runs dry: topped up with the skipped
  // time's silence at once (not a moment per frame: small swings are let be), where a
  // dry queue would add a whole cushion of silence on top.
  // The real gap since the last frame (the audio clock's advance stops at the game's
  // longest step); one past a second was a pause (a hidden tab), not a frame.
  const double now = emscripten_get_now() / 1000.0;
  const double gap = last_feed_ >= 0.0 && now - last_feed_ < 1.0 ? now - last_feed_ : -1.0;
  last_feed_ = now;
  const int deep = static_cast<int>(depth_.after_frame(gap) * eng::kAudioRate);
  const int slack = static_cast<int>(kPageSlackSeconds * eng::kAudioRate);
  if (queued == 0 || queued < deep - slack) {
    const int silence = deep - queued;
    buffer_.assign(static_cast<std::size_t>(silence) * 2, 0.0f);
    page_queue(buffer_.data(), silence);
  }
  buffer_.assign(static_cast<std::size_t>(span.frames) * 2, 0.0f);
  if (scene)
    mixer.render(*scene, buffer_.data(), span.frames, static_cast<double>(span.first) / eng::kAudioRate);
  page_queue(buffer_.data(), span.frames);
}

#else

AudioDevice::AudioDevice(eng::Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.write(std::string("no sound: ") + SDL_GetError());
    return;
  }
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = eng::kAudioRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kBufferFrames;
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (!device_) {
    log.write(std::string("no sound: ") + SDL_GetError());
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
  if (device_) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::feed(const eng::Scene* scene, const eng::Mixer& mixer) {
  const int longest = static_cast<int>(kMaxQueuedSeconds * eng::kAudioRate);
  const AudioCursor::Span span = cursor_.advance(mixer.clock(), longest);
  if (!device_ || span.frames <= 0) return;
  const std::uint32_t bytes_per_frame = 2 * sizeof(float);
  // Behind by more than the limit (the device stalled): this stretch is dropped.
  if (SDL_GetQueuedAudioSize(device_) > static_cast<std::uint32_t>(longest) * bytes_per_frame) return;
  // Ran dry (the start, or a stall): a cushion of silence first, so the next
  // device pull does not catch the queue short again at once.
  if (SDL_GetQueuedAudioSize(device_) == 0) {
    buffer_.assign(static_cast<std::size_t>(kBufferFrames) * 2, 0.0f);
    SDL_QueueAudio(device_, buffer_.data(), static_cast<std::uint32_t>(kBufferFrames) * bytes_per_frame);
  }
  buffer_.assign(static_cast<std::size_t>(span.frames) * 2, 0.0f);
  if (scene)
    mixer.render(*scene, buffer_.data(), span.frames, static_cast<double>(span.first) / eng::kAudioRate);
  SDL_QueueAudio(device_, buffer_.data(), static_cast<std::uint32_t>(span.frames) * bytes_per_frame);
}

#endif

}  // namespace desk
