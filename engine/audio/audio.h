#pragma once
// Audio: clips, named resources, sources and the mixer. Sources live on a
// deterministic audio clock that the engine advances by real frame time, so whether
// a source is playing never depends on a sound device. The desktop pulls mixed
// samples from the Mixer; headless runs pull nothing (or render for tests).

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace eng {

constexpr int kAudioRate = 48000;

struct AudioClip {
  std::string name;
  std::vector<float> samples;  ///< mono, kAudioRate samples per second, -1..1
  double length() const { return static_cast<double>(samples.size()) / kAudioRate; }
};
using ClipRef = std::shared_ptr<const AudioClip>;

/// Reads 16-bit PCM mono or stereo WAV (stereo is folded to mono). Other rates from
/// 8 to 192 kHz are resampled linearly to kAudioRate. Null for a missing, truncated
/// or otherwise unreadable file.
ClipRef load_wav(const std::string& path, std::string name);

/// Named resources from the game's audio folder: "Short Punch" is "Short Punch.wav".
/// With no folder set only clips added in code are found.
class AudioResources {
 public:
  void set_folder(std::string folder) { folder_ = std::move(folder); }
  const std::string& folder() const { return folder_; }
  /// The clip, or null with one debug log line (the first time) when there is none
  /// of that name.
  ClipRef load(std::string_view name, class Log& log);
  void add(ClipRef clip);  ///< for tests: a clip made in code

  /// A clip read from the folder longer than this (a round's music, several MB) is
  /// kept only while something holds it, and read again when next asked for: only
  /// the music playing stays in memory.
  static constexpr double kKeptSeconds = 20.0;

 private:
  struct Cached {
    ClipRef kept;                           // short clips and those added in code
    std::weak_ptr<const AudioClip> loaned;  // long clips, while in use
    bool missing = false;
  };
  std::string folder_;
  std::map<std::string, Cached, std::less<>> cache_;
};

/// Which volume control of the mixer a source answers to.
enum class Bus {
  Effects,  ///< blows, the crowd, the announcer: the player's effects volume
  Music,    ///< the music: the player's music volume
  Voice,    ///< the announcer, under the effects volume: everything else ducks while it speaks
};

class AudioSource : public Component {
 public:
  std::string_view class_name() const override { return "AudioSource"; }

  ClipRef clip;
  bool loop = false;
  bool play_on_open = false;
  float volume = 1.0f;
  Bus bus = Bus::Effects;

  /// Starts `clip` from its beginning (restarts it when already playing: what was
  /// sounding fades out over kRestartFade rather than stopping dead).
  void play();
  /// Starts `clip` after `seconds` of audio time; counts as playing during the delay.
  void play_delayed(double seconds);
  /// Starts `clip` looping where the mixer last left a clip of that name (see
  /// Mixer::left_at), fading in over `fade_in` seconds; from its start, as play()
  /// does, when it was never left. Music carries on from scene to scene this way.
  void resume(double fade_in);
  /// Plays `one_shot` once, layered over the source, without changing `clip`, after
  /// `delay` seconds of audio time.
  void play_one_shot(ClipRef one_shot, float volume_scale = 1.0f, double delay = 0.0);
  /// Stops the clip and every layered one-shot: they fade out over `fade` seconds
  /// (a cut would click) and no longer count as playing.
  void stop(double fade = kRestartFade);

  /// A few milliseconds: short enough to read as a cut, long enough not to click.
  static constexpr double kRestartFade = 0.005;
  /// The clip (or its delay) or a one-shot is still sounding; a looping clip sounds
  /// until it is stopped or `loop` is turned off.
  bool is_playing() const;

  /// Adds this source's samples for [start, start + frames) of the audio clock to
  /// `stereo` (interleaved L R): volume and `gain` applied, loops wrapped, one-shots
  /// layered.
  void mix(float* stereo, int frames, double start, float gain = 1.0f) const;
  /// The same from sample `first` of the audio clock (the mixer counts in samples).
  void mix_from_sample(float* stereo, int frames, long long first, float gain = 1.0f) const;
  /// Adds the stretches of the audio clock (in samples, [begin, end)) in which this
  /// source sounds, or will sound as things stand.
  void sounding_spans(std::vector<std::pair<long long, long long>>& spans) const;
  /// Tells the mixer where its looping clip is now, as if it were stopped here (a
  /// scene that ends stops its sources without calling stop()).
  void leave_loop() const;

  void on_start() override;

 private:
  // A sounding clip: where it started on the audio clock, how loud, and when it
  // fades out (never, until it is stopped or replaced).
  struct Voice {
    ClipRef clip;
    double start = 0.0;
    float gain = 1.0f;
    bool loops = false;  // only for fading voices: the main voice reads `loop` live
    double fade_at = std::numeric_limits<double>::infinity();
    double fade = 0.0;
    double heard_from = -std::numeric_limits<double>::infinity();  // silent before, then fades in
    double fade_in = 0.0;
  };
  double now() const;
  bool sounding(const Voice& v, bool loops) const;
  void drop_finished();
  void start_main(double delay);
  void fade_out(Voice v, bool loops, double fade);
  void leave(const Voice& v) const;
  void announce(const Voice& v) const;

  // The main voice keeps the clip it was started with; `loop` and `volume` are read
  // live, so a change while playing takes effect at once.
  std::optional<Voice> main_;
  std::vector<Voice> one_shots_;
  std::vector<Voice> fading_;  // stopped or replaced, on their way out
};

/// Hears the master mix as the audio clock advances: every sample once, in order.
class MixSink {
 public:
  virtual ~MixSink() = default;
  /// `frames` interleaved stereo frames, from sample `first` of the audio clock on.
  virtual void write(const float* stereo, int frames, long long first) = 0;
};

/// The audio clock and the mix of the active scene's sources.
class Mixer {
 public:
  /// Called whenever a source starts a clip (main or one-shot) with the source, the
  /// clip and the audio-clock time it starts at: the one place that says what
  /// sounds when (tests, captions).
  std::function<void(const AudioSource&, const AudioClip&, double at)> on_clip_start;

  /// The sink hears every frame's stretch of the mix (end_frame); null for none.
  void set_sink(std::unique_ptr<MixSink> sink);
  MixSink* sink() const { return sink_.get(); }
  /// After a frame's work: mixes the clock's advance since the last call for the sink.
  void end_frame(const class Scene* scene);

  double clock() const { return clock_; }
  void advance(double real_seconds) {
    frame_start_ = clock_;
    clock_ += real_seconds;
  }
  /// A scene is about to end: its loops tell where they were left, and what it sounds
  /// from the last frame's start on is kept and faded out over kSceneFade, so renders
  /// from the next scene hear the old one end smoothly instead of cut (including a
  /// render of the last frame's stretch made after the load).
  void hand_over(const class Scene& scene);
  static constexpr double kSceneFade = 0.3;
  /// Which sources a render lets through (all of them when empty); the ducking under
  /// the voice stays as in the whole mix, so the parts of a mix can be measured apart.
  /// A part leaves out the ended scene's fading tail.
  using Heard = std::function<bool(const AudioSource&)>;
  /// Mixes `frames` stereo frames of `scene`'s live sources from `start` on: the music
  /// bus through its DC blocker, everything but the voice ducked while the voice
  /// speaks, the bus volumes, and the master limiter: no sample reaches full scale.
  void render(const class Scene& scene, float* stereo, int frames, double start, const Heard& heard = {}) const;

  /// While the voice speaks the rest of the mix is this much quieter (-20 dB), so
  /// every word stands well clear of the bed and the blows.
  static constexpr float kDuck = 0.1f;
  static constexpr double kDuckIn = 0.02;    ///< seconds to duck, from the first word
  static constexpr double kDuckOut = 0.25;   ///< seconds to come back after the last
  /// The music bus's DC blocker: a one-pole high-pass this low takes a pulse wave's
  /// offset and leaves the bass.
  static constexpr double kDcBlockHz = 20.0;
  void reset() {
    clock_ = frame_start_ = 0.0;
    sunk_until_ = -1;
    tail_.clear();
    left_at_.clear();
  }

  /// Seconds into the looping clip of that name where a source last stopped playing
  /// it, or was replaced, or its scene ended; 0 when none has.
  double left_at(std::string_view clip) const;
  void leave(std::string_view clip, double seconds);

  /// The one volume control per bus, 0 to 1: the player's settings set them.
  void set_volume(Bus bus, float volume);
  float volume(Bus bus) const { return bus == Bus::Music ? music_volume_ : effects_volume_; }

 private:
  double clock_ = 0.0;
  double frame_start_ = 0.0;  // the clock when the last frame began
  float music_volume_ = 1.0f;
  float effects_volume_ = 1.0f;
  mutable std::vector<float> bus_;  // the unlimited sum, reused between renders
  mutable std::vector<float> music_, rest_, voice_;  // the buses before they meet
  mutable std::vector<std::pair<long long, long long>> speaking_;
  // The ended scene's bus (before the limiter) from sample tail_first_ on, faded out.
  std::vector<float> tail_;
  long long tail_first_ = 0;
  /// The buses of `scene` summed into bus_ for `total` frames from sample `first`: the
  /// music through its DC blocker, the rest ducked under the voice, and (unless `heard`
  /// picks a part) the fading tail of the scene before.
  void mix_bus(const class Scene& scene, long long first, int total, const Heard& heard) const;
  std::map<std::string, double, std::less<>> left_at_;
  std::unique_ptr<MixSink> sink_;
  long long sunk_until_ = -1;  // first sample the sink has not heard; -1: none yet
  std::vector<float> sink_buffer_;
};

}  // namespace eng
