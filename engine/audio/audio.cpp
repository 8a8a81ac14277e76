/*
 * Reads WAV files into mono float clips, caches them by name and mixes playing sources into
 * limited stereo. A source keeps its clips as voices stamped with audio clock times; starting or
 * stopping one only edits stamps and lists, and samples are computed when a mix is asked for. A
 * render sums the live sources into three buses, filters the music, ducks music and effects under
 * the voice, adds the previous scene's fading tail and runs the limiter. hand_over needs the old
 * scene's sources still live, since it records their loop positions and mixes the tail from them.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>

#include "engine/audio/limiter.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/services/log.h"

namespace eng {

// ---- WAV files ---------------------------------------------------------------

namespace {

// Several minutes of stereo music fit easily; anything larger is not one of ours.
constexpr std::uintmax_t kMaxWavBytes = 256u * 1024u * 1024u;
constexpr std::uint32_t kMinRate = 8000;
constexpr std::uint32_t kMaxRate = 192000;

using Bytes = std::vector<unsigned char>;

// Built from single bytes, so the result does not depend on the host's byte order: 0x34 0x12 gives
// 0x1234.
std::uint32_t le16(const unsigned char* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
std::uint32_t le32(const unsigned char* p) {
  // Each byte is widened to unsigned before its shift; a top byte of 0x80 or more shifted by 24 as
  // an int would reach the sign bit.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
// Compares exactly four bytes without looking for a terminator, so the caller must have four
// readable bytes at `p`.
bool tag_is(const unsigned char* p, const char* tag) { return std::equal(p, p + 4, tag); }

std::optional<Bytes> read_file(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // The size limit is applied before the buffer is allocated.
  if (ec || size > kMaxWavBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  Bytes bytes(static_cast<std::size_t>(size));
  // A read that delivers fewer bytes than asked for sets the stream's fail state, so a partial
  // file is never returned.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
  return bytes;
}

struct Format {
  std::uint32_t channels = 0, rate = 0, bits = 0, block = 0;
};

// PCM, or the extensible header whose sub-format is PCM.
bool read_format(const unsigned char* p, std::uint32_t size, Format& f) {
  if (size < 16) return false;
  const std::uint32_t tag = le16(p);
  if (tag == 0xFFFE) {
    // The sub-format code sits in bytes 24 and 25, hence the minimum of 26 bytes.
    if (size < 26 || le16(p + 24) != 1) return false;
  } else if (tag != 1) {
    return false;
  }
  f.channels = le16(p + 2);
  f.rate = le32(p + 4);
  f.block = le16(p + 12);
  f.bits = le16(p + 14);
  // decode steps by `block` and reads two bytes per channel, so the block size has to agree with
  // the channel count. The lower rate limit also keeps the step in resample above zero.
  return (f.channels == 1 || f.channels == 2) && f.bits == 16 && f.block == f.channels * 2 && f.rate >= kMinRate &&
         f.rate <= kMaxRate;
}

// Stereo is averaged rather than summed, so two full-scale channels still fit in -1..1.
std::vector<float> decode(const unsigned char* p, std::size_t frames, const Format& f) {
  std::vector<float> out(frames);
  // The cast to a signed 16-bit value restores the sign: 0xFFFF becomes -1, not 65535. Dividing by
  // 32768 maps the lowest sample to exactly -1 and the highest to just under 1.
  auto sample = [](const unsigned char* q) { return static_cast<float>(static_cast<std::int16_t>(le16(q))) / 32768.0f; };
  for (std::size_t i = 0; i < frames; ++i) {
    const unsigned char* q = p + i * f.block;
    out[i] = f.channels == 1 ? sample(q) : 0.5f * (sample(q) + sample(q + 2));
  }
  return out;
}

// Linear interpolation at `step` input samples per output sample. At 24000 Hz the step is 0.5, so
// 100 samples become 200, and output 3 reads position 1.5, halfway between inputs 1 and 2.
std::vector<float> resample(const std::vector<float>& in, std::uint32_t rate) {
  if (rate == kAudioRate || in.empty()) return in;
  const double step = static_cast<double>(rate) / kAudioRate;
  const auto n = static_cast<std::size_t>(std::llround(static_cast<double>(in.size()) / step));
  std::vector<float> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double pos = static_cast<double>(i) * step;
    const std::size_t a = std::min(static_cast<std::size_t>(pos), in.size() - 1);
    // The last input sample has no right neighbour and is held instead: in the 24000 Hz example
    // output 199 reads position 99.5, where `b` would be 100 and is clamped to 99.
    const std::size_t b = std::min(a + 1, in.size() - 1);
    const auto frac = static_cast<float>(pos - static_cast<double>(a));
    out[i] = in[a] + (in[b] - in[a]) * frac;
  }
  return out;
}

}  // namespace

ClipRef load_wav(const std::string& path, std::string name) {
  const std::optional<Bytes> file = read_file(path);
  if (!file || file->size() < 12) return nullptr;
  const unsigned char* base = file->data();
  if (!tag_is(base, "RIFF") || !tag_is(base + 8, "WAVE")) return nullptr;

  // Walk the chunks; every size is checked against what the file really holds.
  std::optional<Format> format;
  std::size_t at = 12;
  while (file->size() - at >= 8) {
    const unsigned char* head = base + at;
    const std::uint32_t size = le32(head + 4);
    const unsigned char* body = head + 8;
    if (size > file->size() - at - 8) return nullptr;  // truncated
    if (tag_is(head, "fmt ")) {
      Format f;
      if (!read_format(body, size, f)) return nullptr;
      format = f;
    } else if (tag_is(head, "data")) {
      // Samples cannot be interpreted before their format is known, so a data chunk that precedes
      // the format chunk rejects the file.
      if (!format) return nullptr;
      auto clip = std::make_shared<AudioClip>();
      clip->name = std::move(name);
      // The integer division drops an incomplete frame at the end of the data.
      clip->samples = resample(decode(body, size / format->block, *format), format->rate);
      return clip;
    }
    at += 8 + static_cast<std::size_t>(size) + (size & 1u);  // chunks are padded to even sizes
  }
  return nullptr;
}

// ---- Named resources ---------------------------------------------------------

ClipRef AudioResources::load(std::string_view name, Log& log) {
  auto it = cache_.find(name);
  if (it != cache_.end()) {
    if (it->second.missing) return nullptr;
    if (it->second.kept) return it->second.kept;
    // A long clip that nothing holds any more fails to lock, and control falls through to read it
    // from the folder again.
    if (ClipRef clip = it->second.loaned.lock()) return clip;
  }
  ClipRef clip;
  if (!folder_.empty()) {
    const std::filesystem::path path = std::filesystem::path(folder_) / (std::string(name) + ".wav");
    clip = load_wav(path.string(), std::string(name));
  }
  Cached& cached = cache_[std::string(name)];
  // The entry is cleared first, so exactly one of its three outcomes is set below.
  cached = Cached{};
  // A miss is remembered too, so a scene asking every start logs it once.
  if (!clip) {
    log.write("no audio resource " + std::string(name));
    cached.missing = true;
  } else if (clip->length() > kKeptSeconds) {
    cached.loaned = clip;
  } else {
    cached.kept = clip;
  }
  return clip;
}

// Replaces whatever the name held, including a remembered miss, and keeps the clip whatever its
// length.
void AudioResources::add(ClipRef clip) {
  if (!clip) return;
  Cached& cached = cache_[clip->name];
  cached = Cached{};
  cached.kept = clip;
}

// ---- Sources -----------------------------------------------------------------

namespace {
// Clock time to whole samples, so a voice and a mix stretch agree to the sample.
long long to_samples(double seconds) { return std::llround(seconds * kAudioRate); }
}  // namespace

double AudioSource::now() const { return engine().mixer().clock(); }

// Whether the voice still counts at the current clock, its delay included. A one-second clip
// started at 2.0 covers samples 96000 to 143999 and is over at 144000. `loops` is passed in
// because the main voice follows the source's live setting while fading voices carry their own.
bool AudioSource::sounding(const Voice& v, bool loops) const {
  const auto length = static_cast<long long>(v.clip->samples.size());
  const long long t = to_samples(now());
  const long long begin = to_samples(v.start);
  // An unfaded voice has an infinite fade_at, which cannot be rounded to a sample number, so
  // finiteness is tested first.
  if (std::isfinite(v.fade_at) && t >= to_samples(v.fade_at + v.fade)) return false;
  if (t < begin) return true;  // still in its delay
  return (loops && length > 0) || t < begin + length;
}

// Run before a new voice is started, so finished ones do not pile up. Readers do not rely on it:
// is_playing tests each voice itself.
void AudioSource::drop_finished() {
  std::erase_if(one_shots_, [this](const Voice& v) { return !sounding(v, false); });
  std::erase_if(fading_, [this](const Voice& v) { return !sounding(v, v.loops); });
}

void AudioSource::announce(const Voice& v) const {
  // The reported time includes the delay, so it may lie ahead of the clock.
  const Mixer& mixer = engine().mixer();
  if (mixer.on_clip_start) mixer.on_clip_start(*this, *v.clip, v.start);
}

void AudioSource::leave(const Voice& v) const {
  const double length = v.clip->length();
  // An empty clip has no position to record, and fmod by zero would give NaN.
  if (length <= 0.0 || now() < v.start) return;
  // The whole loops already played are taken off: a 10-second clip started 23 seconds ago is left
  // at 3.
  engine().mixer().leave(v.clip->name, std::fmod(now() - v.start, length));
}

void AudioSource::leave_loop() const {
  if (main_ && loop && sounding(*main_, true)) leave(*main_);
}

// Works on a copy of the voice and moves it to fading_; the caller still has to reset or clear its
// own entry.
void AudioSource::fade_out(Voice v, bool loops, double fade) {
  // A voice still in its delay has not been heard: it simply never starts.
  if (!sounding(v, loops) || to_samples(now()) < to_samples(v.start)) return;
  if (loops) leave(v);
  // Frozen here because `loop` on the source may change while this voice is still fading.
  v.loops = loops;
  // The minimum keeps an earlier fade from being pushed back.
  v.fade_at = std::min(v.fade_at, now());
  v.fade = std::max(fade, 0.0);
  fading_.push_back(std::move(v));
}

void AudioSource::play() { play_delayed(0.0); }

void AudioSource::play_delayed(double seconds) {
  if (!clip) return;
  if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
  drop_finished();
  // The old voice starts fading now, even when the new one is delayed. This has to precede the
  // assignment below, which overwrites it.
  if (main_) fade_out(*main_, loop, kRestartFade);
  main_ = Voice{clip, now() + seconds, 1.0f};
  announce(*main_);
}

void AudioSource::resume(double fade_in) {
  if (!clip) return;
  // Read before play(), which may itself record a new position under the same name when it
  // replaces a looping voice.
  const double left = engine().mixer().left_at(clip->name);
  play();
  // Set after play(), so that the voice being replaced fades out under the loop setting it was
  // playing with.
  loop = true;
  if (left <= 0.0 || !main_) return;
  // Started `left` seconds ago, heard from now on.
  main_->start = now() - left;
  main_->heard_from = now();
  main_->fade_in = std::isfinite(fade_in) ? std::max(fade_in, 0.0) : 0.0;
}

void AudioSource::play_one_shot(ClipRef one_shot, float volume_scale, double delay) {
  if (!one_shot) return;
  if (!std::isfinite(delay) || delay < 0.0) delay = 0.0;
  drop_finished();
  // volume_scale is stored with the voice and multiplied by the source's live volume at mix time.
  one_shots_.push_back(Voice{std::move(one_shot), now() + delay, volume_scale});
  announce(one_shots_.back());
}

// Voices move to fading_, which is_playing does not look at, so the source counts as stopped at
// once while its fade is still heard. Voices still in their delay are dropped. A negative fade is
// treated as zero in fade_out.
void AudioSource::stop(double fade) {
  if (!std::isfinite(fade)) fade = kRestartFade;
  if (main_) fade_out(*main_, loop, fade);
  for (const Voice& v : one_shots_) fade_out(v, false, fade);
  main_.reset();
  one_shots_.clear();
}

bool AudioSource::is_playing() const {
  if (main_ && sounding(*main_, loop)) return true;
  return std::any_of(one_shots_.begin(), one_shots_.end(), [this](const Voice& v) { return sounding(v, false); });
}

void AudioSource::on_start() {
  if (play_on_open) play();
}

namespace {
// A voice from sample `begin` of the clock, fading to silence over [fade_at, fade_end).
struct VoiceSpan {
  // Loop and clip positions are counted from here, which for a resumed voice lies before
  // heard_from. The extreme defaults of the other fields mean no fade at either end.
  long long begin;
  long long fade_at = std::numeric_limits<long long>::max();
  long long fade_end = std::numeric_limits<long long>::max();
  long long heard_from = std::numeric_limits<long long>::min();  // fading in over [heard_from, faded_in)
  long long faded_in = std::numeric_limits<long long>::min();
};

// Adds to the buffer without clearing it, so several voices can share one. `first` is the clock
// sample that frame 0 stands for.
void mix_voice(float* stereo, int frames, long long first, const std::vector<float>& samples, VoiceSpan span,
               bool loops, float gain) {
  const auto length = static_cast<long long>(samples.size());
  if (length == 0 || gain == 0.0f) return;
  // Without a fade both ends are equal and the difference is zero; the minimum of one keeps the
  // divisors nonzero.
  const long long fade_len = std::max(1LL, span.fade_end - span.fade_at);
  const long long fade_in_len = std::max(1LL, span.faded_in - span.heard_from);
  const long long from = std::max(span.begin, span.heard_from);
  // Starts at the first audible frame. As `from` is never before span.begin, `pos` below cannot be
  // negative, which the modulo and the index depend on.
  for (long long i = std::max(0LL, from - first); i < frames; ++i) {
    const long long at = first + i;
    if (at >= span.fade_end) break;
    long long pos = at - span.begin;
    if (loops)
      pos %= length;
    else if (pos >= length)
      break;
    float g = gain;
    // With the 5 ms restart fade, 240 samples long, sample 120 plays at half gain. A fade-in
    // multiplies on top, so a voice stopped while still fading in makes no jump.
    if (at >= span.fade_at) g *= 1.0f - static_cast<float>(at - span.fade_at) / static_cast<float>(fade_len);
    if (at < span.faded_in) g *= static_cast<float>(at - span.heard_from) / static_cast<float>(fade_in_len);
    const float s = samples[static_cast<std::size_t>(pos)] * g;
    stereo[2 * i] += s;
    stereo[2 * i + 1] += s;
  }
}

// A template because the voice type is private to AudioSource: a free function cannot name it, but
// can deduce it.
template <class V>
VoiceSpan span_of(const V& v, double fade) {
  VoiceSpan span{to_samples(v.start)};
  if (std::isfinite(v.fade_at)) {
    span.fade_at = to_samples(v.fade_at);
    // At least one sample long, so fade_end always lies after fade_at.
    span.fade_end = span.fade_at + std::max(1LL, to_samples(fade));
  }
  if (std::isfinite(v.heard_from)) {
    span.heard_from = to_samples(v.heard_from);
    span.faded_in = span.heard_from + to_samples(v.fade_in);
  }
  return span;
}
}  // namespace

void AudioSource::mix(float* stereo, int frames, double start, float gain) const {
  mix_from_sample(stereo, frames, to_samples(start), gain);
}

void AudioSource::mix_from_sample(float* stereo, int frames, long long first, float gain) const {
  if (!stereo || frames <= 0) return;
  const float level = volume * gain;
  // The main voice in place never carries a fade-out, since fade_out marks only its copy; hence
  // the 0. It also starts with a gain of 1, so `level` alone is enough.
  if (main_) mix_voice(stereo, frames, first, main_->clip->samples, span_of(*main_, 0), loop, level);
  for (const Voice& v : one_shots_)
    mix_voice(stereo, frames, first, v.clip->samples, span_of(v, v.fade), false, level * v.gain);
  for (const Voice& v : fading_)
    mix_voice(stereo, frames, first, v.clip->samples, span_of(v, v.fade), v.loops, level * v.gain);
}

double Mixer::left_at(std::string_view clip) const {
  const auto it = left_at_.find(clip);
  return it == left_at_.end() ? 0.0 : it->second;
}

void Mixer::leave(std::string_view clip, double seconds) {
  // A position that is negative or not finite is stored as 0, which resume treats as never left.
  if (!std::isfinite(seconds) || seconds < 0.0) seconds = 0.0;
  left_at_.insert_or_assign(std::string(clip), seconds);
}

void Mixer::set_volume(Bus bus, float volume) {
  // A value that is not finite falls back to full volume. Effects and Voice share one setting, so
  // setting either changes both.
  const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  (bus == Bus::Music ? music_volume_ : effects_volume_) = v;
}

// Spans are not compared with the clock, so some may be over or yet to begin; duck_at needs those
// for its ramps.
void AudioSource::sounding_spans(std::vector<std::pair<long long, long long>>& spans) const {
  const auto add = [&](const Voice& v, bool loops) {
    const long long begin = to_samples(v.start);
    long long end = loops ? std::numeric_limits<long long>::max()
                          : begin + static_cast<long long>(v.clip->samples.size());
    if (std::isfinite(v.fade_at)) end = std::min(end, to_samples(v.fade_at + v.fade));
    // Skips empty clips and voices whose fade ends before they begin.
    if (end > begin) spans.emplace_back(begin, end);
  };
  if (main_) add(*main_, loop);
  for (const Voice& v : one_shots_) add(v, false);
  for (const Voice& v : fading_) add(v, v.loops);
}

namespace {

// How far the rest of the mix is ducked at sample `at`: 1 clear of every span, kDuck
// inside one, with ramps into and out of it.
float duck_at(long long at, const std::vector<std::pair<long long, long long>>& spans) {
  // The ramps are 960 samples in and 12000 out. Halfway into a span, 480 samples before its start,
  // the depth is 0.5 and the result 1 - 0.9 * 0.5 = 0.55.
  static const long long in = to_samples(Mixer::kDuckIn);
  static const long long out = to_samples(Mixer::kDuckOut);
  float depth = 0.0f;
  // A looping voice's end is the largest representable value; testing `at >= end` first keeps `end
  // + out` from being computed and overflowing.
  for (const auto& [begin, end] : spans) {
    float d = 0.0f;
    if (at >= begin && at < end)
      d = 1.0f;
    else if (at < begin && at >= begin - in)
      d = 1.0f - static_cast<float>(begin - at) / static_cast<float>(in);
    else if (at >= end && at < end + out)
      d = 1.0f - static_cast<float>(at - end) / static_cast<float>(out);
    // The deepest duck wins rather than adding up, so overlapping voices duck the rest no further
    // than one does, and a short gap between them does not let it come back fully.
    depth = std::max(depth, d);
  }
  return 1.0f - (1.0f - Mixer::kDuck) * depth;
}

// One pole and one zero at DC. It starts at rest at the head of the pre-roll, which is
// long enough (many time constants) for the start to be forgotten, so every stretch
// still mixes the same however it is cut.
void block_dc(std::vector<float>& stereo) {
  // About 0.9974, a time constant of some 380 samples or 8 ms.
  static const double r = 1.0 - 2.0 * std::numbers::pi * Mixer::kDcBlockHz / kAudioRate;
  for (int ch = 0; ch < 2; ++ch) {
    double x1 = 0.0, y1 = 0.0;
    for (std::size_t i = static_cast<std::size_t>(ch); i < stereo.size(); i += 2) {
      // A constant input cancels in `x - x1`, and what remains of the output shrinks by `r` each
      // sample, so an offset dies away while quicker changes pass.
      const double y = stereo[i] - x1 + r * y1;
      x1 = stereo[i];
      y1 = y;
      stereo[i] = static_cast<float>(y);
    }
  }
}

}  // namespace

void Mixer::mix_bus(const Scene& scene, long long first, int total, const Heard& heard) const {
  const std::size_t size = static_cast<std::size_t>(total) * 2;
  // The buffers belong to the mixer and are refilled by each call, so bus_ holds a result only
  // until the next one.
  for (std::vector<float>* b : {&bus_, &music_, &rest_, &voice_}) b->assign(size, 0.0f);
  speaking_.clear();
  bool music = false;
  for (Component* c : scene.components()) {
    auto* s = dynamic_cast<AudioSource*>(c);
    if (!s || !s->live()) continue;
    // Collected before the filter below, so a part rendered without the voice is still ducked by
    // it.
    if (s->bus == Bus::Voice) s->sounding_spans(speaking_);
    if (heard && !heard(*s)) continue;
    std::vector<float>& into = s->bus == Bus::Music ? music_ : s->bus == Bus::Voice ? voice_ : rest_;
    music = music || s->bus == Bus::Music;
    s->mix_from_sample(into.data(), total, first, volume(s->bus));
  }
  if (music) block_dc(music_);
  for (int i = 0; i < total; ++i) {
    const float duck = speaking_.empty() ? 1.0f : duck_at(first + i, speaking_);
    for (int ch = 0; ch < 2; ++ch) {
      const std::size_t k = static_cast<std::size_t>(2 * i + ch);
      // The voice is added after the duck and so is never lowered by itself.
      bus_[k] = (music_[k] + rest_[k]) * duck + voice_[k];
    }
  }
  if (heard || tail_.empty()) return;
  const long long tail_frames = static_cast<long long>(tail_.size() / 2);
  // The overlap of the two stretches in clock samples: a mix of 1000 to 1500 and a tail of 1200 to
  // 1800 meet in 1200 to 1500. The tail already carries its ducking and bus volumes, so it is
  // added as it is.
  const long long from = std::max(first, tail_first_), to = std::min(first + total, tail_first_ + tail_frames);
  for (long long at = from; at < to; ++at)
    for (int ch = 0; ch < 2; ++ch)
      bus_[static_cast<std::size_t>(2 * (at - first) + ch)] += tail_[static_cast<std::size_t>(2 * (at - tail_first_) + ch)];
}

void Mixer::render(const Scene& scene, float* stereo, int frames, double start, const Heard& heard) const {
  if (!stereo || frames <= 0) return;
  // The limiter looks back over its hold and release and a little ahead, and the DC
  // blocker needs to settle, so the buses are mixed around the stretch asked for.
  const int total = Limiter::kPreRoll + frames + Limiter::kLookahead;
  // The mix starts one pre-roll before `start`, which near clock zero gives negative sample
  // numbers; no voice has begun there, so they stay silent.
  mix_bus(scene, to_samples(start) - Limiter::kPreRoll, total, heard);
  Limiter::apply(bus_, stereo, frames);
}

void Mixer::hand_over(const Scene& scene) {
  const long long now = to_samples(clock_);
  std::vector<std::pair<long long, long long>> spans;
  for (Component* c : scene.components())
    if (auto* s = dynamic_cast<AudioSource*>(c); s && s->live()) {
      // Must happen while the source is live, as resume in the next scene reads the position
      // recorded here.
      s->leave_loop();
      s->sounding_spans(spans);
    }
  // Most scenes end quiet (menus have no sound of their own): nothing to keep, and a
  // tail still fading from the scene before fades on as it was.
  if (std::none_of(spans.begin(), spans.end(), [now](const auto& span) { return span.second > now; })) return;
  const long long fade = to_samples(kSceneFade);
  // A long frame (the console's `seconds`) keeps only its last quarter second.
  const long long first = std::max(to_samples(frame_start_), now - kAudioRate / 4) - Limiter::kPreRoll;
  const int total = static_cast<int>(now + fade - first);
  // An empty filter means the whole mix, so a tail still fading from an earlier scene is folded
  // into the new one. tail_ is therefore replaced only after this call.
  mix_bus(scene, first, total, {});
  // Samples before `now` keep full level; from there the gain falls over 14400 samples, reaching
  // one half after 7200.
  for (long long at = now; at < now + fade; ++at) {
    const float g = 1.0f - static_cast<float>(at - now) / static_cast<float>(fade);
    for (int ch = 0; ch < 2; ++ch) bus_[static_cast<std::size_t>(2 * (at - first) + ch)] *= g;
  }
  tail_.assign(bus_.begin(), bus_.begin() + static_cast<std::ptrdiff_t>(2 * total));
  tail_first_ = first;
}

void Mixer::set_sink(std::unique_ptr<MixSink> sink) {
  sink_ = std::move(sink);
  // A new sink starts from the clock at its next end_frame and is not sent what came before.
  sunk_until_ = -1;
}

void Mixer::end_frame(const Scene* scene) {
  if (!sink_) return;
  const long long now = to_samples(clock_);
  // The first call with a sink only marks the starting point: nothing lies between it and `now`,
  // so nothing is written.
  if (sunk_until_ < 0) sunk_until_ = now;
  // In pieces, so a long frame (a console's `seconds`) needs no long buffer.
  constexpr int kPiece = kAudioRate / 4;
  while (sunk_until_ < now) {
    // An advance of 48480 samples is written as four pieces of 12000 and one of 480.
    const int frames = static_cast<int>(std::min<long long>(kPiece, now - sunk_until_));
    // Without a scene the silence is still written, so the sink's sample numbers run on without a
    // gap.
    sink_buffer_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
    if (scene) render(*scene, sink_buffer_.data(), frames, static_cast<double>(sunk_until_) / kAudioRate);
    sink_->write(sink_buffer_.data(), frames, sunk_until_);
    sunk_until_ += frames;
  }
}

}  // namespace eng
