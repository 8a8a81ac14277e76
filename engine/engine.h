#pragma once
// The engine: the active scene, the scene table, the services, and the frame loop.
//
// The frame order, written here only (component.h and the docs point here).
// One frame (Engine::frame), in this order:
//   0. the clock (time/time.h) starts the frame: game time = real time × time scale
//   1. on_start of components that have not started yet
//   2. physics steps: scaled frame time is spent in steps of Clock::physics_step;
//      each runs every on_physics_step, then the trigger calls (none while paused;
//      catch-up capped at Clock::max_steps_per_frame)
//   3. the input router's held-over releases, posted input events and button
//      handlers, every on_frame, then the animators
//   4. timed sequences and delayed calls whose wait is over
//   5. every on_late_frame
//   6. the overlay ad's countdown (real time), the frame observers (the desktop
//      renders), the ads' end of frame, a retry of the save's pending writes (never
//      waits), the mixer's sink (the frame's stretch of the master mix), then a
//      requested scene load (after the frame's after_frame listeners).
//      Loading only here means no component is destroyed while one of its own
//      calls is still running.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/prefs/pref_store.h"
#include "engine/prefs/sandbox_store.h"
#include "engine/scene/scene.h"
#include "engine/services/ads.h"
#include "engine/services/application.h"
#include "engine/services/input.h"
#include "engine/services/listeners.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "engine/services/recording.h"
#include "engine/time/time.h"
#include "engine/ui/input_router.h"

namespace eng {

using SceneBuilder = std::function<void(Scene&)>;

/// Something of the game's that outlives scenes and lives as long as the engine.
class Service {
 public:
  virtual ~Service() = default;
};

/// Decides what a frame runs while it is set (a replay on show): the engine hands it
/// each frame, and it runs frames itself with run_frame() or still_frame().
class FrameDriver {
 public:
  virtual void drive(double real_seconds) = 0;

 protected:
  ~FrameDriver() = default;
};

struct EngineConfig {
  /// Opens the preference store, given the engine's log for its messages; unset: an
  /// in-memory store.
  std::function<std::unique_ptr<PrefStore>(Log&)> open_prefs;
  std::uint64_t seed = 1;
  bool echo_log = false;
  std::string audio_folder;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The scene table: the build order by number, and optionally by name.
  void register_scene(int number, std::string name, SceneBuilder builder);
  bool has_scene(int number) const;
  int scene_count() const;

  /// Asks for a scene; it loads after the current frame. Unknown: a log line, nothing else.
  void request_load(int number);
  void request_load(const std::string& name);
  /// Loads at once: the old scene ends, the new one is built and its creation calls
  /// run; start-up calls come at the next frame. False for an unknown number. A load
  /// from outside the frame loop is an input of the run and is recorded.
  bool load_now(int number);
  std::optional<int> pending_load() const { return pending_; }

  Scene* scene() const { return scene_.get(); }
  /// Number of the active scene; -1 before any load.
  int active_scene_number() const;

  /// Runs one frame of `real_seconds` of real time, recorded; while a frame driver
  /// is set (a replay on show), the driver decides what the frame runs.
  void frame(double real_seconds);
  /// The frame itself, unrecorded: what frame() runs, and what a driver runs.
  void run_frame(double real_seconds);
  /// A frame in which the game stands still: posted input and the frame observers
  /// run, nothing of the scene does and no time passes (a paused replay).
  void still_frame();
  /// One driver at a time; a driver may let go of itself while it drives.
  void set_frame_driver(FrameDriver* driver) { frame_driver_ = driver; }
  /// Lets go of `driver`, if it is the one driving.
  void release_frame_driver(const FrameDriver* driver) {
    if (frame_driver_ == driver) frame_driver_ = nullptr;
  }
  FrameDriver* frame_driver() const { return frame_driver_; }
  /// Queues work for step 3 of the next frame (desktop input events).
  void post(std::function<void()> work);
  /// Forgets the work queued so far (a window's events while a recording plays).
  void drop_posted() { posted_.clear(); }
  /// Called at step 6 of every frame and of every still frame (the desktop renders there).
  Listeners<>& frame_observers() { return frame_observers_; }

  /// Game time. Only the frame loop advances it; anyone may read it.
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  /// For tests that drive one component's hooks by hand: runs `work` as inside a
  /// physics step, or as inside a frame of `scaled_seconds`.
  void as_physics_step(const std::function<void()>& work);
  void as_frame(float scaled_seconds, const std::function<void()>& work);

  Log& log() { return log_; }
  /// The store the game reads and writes: the save, or a sandbox over it (replays,
  /// training) that keeps every write away from the save.
  PrefStore& prefs() { return *sandbox_; }
  const PrefStore& prefs() const { return *sandbox_; }
  SandboxStore& sandbox() { return *sandbox_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  Application& app() { return app_; }
  const Application& app() const { return app_; }
  Ads& ads() { return *ads_; }
  Mixer& mixer() { return mixer_; }
  AudioResources& audio_resources() { return audio_resources_; }
  /// Where pointers, keys and gamepads go: every input source presses buttons through it.
  InputRouter& router() { return router_; }

  // Recording. Every recorder attached hears each frame's length and each input.
  void add_recorder(Recorder* recorder);
  void remove_recorder(Recorder* recorder);
  /// An input of the run, from the router, the console or a bot.
  void note_input(std::string_view line);
  bool recording() const { return !recorders_.empty(); }
  /// Whoever runs console commands takes recorded console inputs ("press OBJ", ...);
  /// one console listens at a time.
  Listeners<std::string_view>& console_lines() { return console_lines_; }
  /// Called at every scene load with its number, before the new scene is built (the
  /// game starts its scene recording there).
  Listeners<int>& before_scene_build() { return before_scene_build_; }
  /// Called at the end of every frame that ran, before a requested load.
  Listeners<>& after_frame() { return after_frame_; }

  void add_service(std::unique_ptr<Service> service) { services_.push_back(std::move(service)); }
  template <class T>
  T* service() const {
    for (const auto& s : services_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  /// Every service that is a T, in the order they were added.
  template <class T>
  std::vector<T*> services() const {
    std::vector<T*> all;
    for (const auto& s : services_)
      if (auto* t = dynamic_cast<T*>(s.get())) all.push_back(t);
    return all;
  }

 private:
  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  void run_physics(float scaled_dt);
  bool load_scene(int number);
  void run_posted();

  Log log_;
  // Before everything that may listen (services, scenes), so they all go first.
  FrameDriver* frame_driver_ = nullptr;
  Listeners<> frame_observers_;
  Listeners<std::string_view> console_lines_;
  Listeners<int> before_scene_build_;
  Listeners<> after_frame_;
  Clock clock_;
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<SandboxStore> sandbox_;
  Random random_;
  Input input_;
  Application app_;
  std::unique_ptr<Ads> ads_;
  Mixer mixer_;
  AudioResources audio_resources_;
  InputRouter router_{*this};
  std::vector<std::optional<SceneEntry>> table_;
  std::unique_ptr<Scene> scene_;
  std::optional<int> pending_;
  std::vector<std::function<void()>> posted_;
  double step_backlog_ = 0.0;
  std::vector<Recorder*> recorders_;
  std::vector<std::unique_ptr<Service>> services_;
  bool in_frame_ = false;
};

}  // namespace eng
