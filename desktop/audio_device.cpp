#include "desktop/audio_device.h"

#include <cmath>
#include <string>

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

}  // namespace desk
