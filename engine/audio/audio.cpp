// Placeholder until the audio code lands.
#include "engine/audio/audio.h"

namespace eng {
ClipRef load_wav(const std::string&, std::string) { return nullptr; }
ClipRef AudioResources::load(std::string_view, Log&) { return nullptr; }
void AudioResources::add(ClipRef clip) { cache_[clip->name] = clip; }
void AudioSource::play() {}
void AudioSource::play_delayed(double) {}
void AudioSource::play_one_shot(ClipRef, float) {}
void AudioSource::stop() {}
bool AudioSource::is_playing() const { return false; }
void AudioSource::mix(float*, int, double) const {}
void AudioSource::on_start() {}
void AudioSource::drop_finished() const {}
void Mixer::render(const Scene&, float*, int, double) const {}
}  // namespace eng
