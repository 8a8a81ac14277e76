#include "engine/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/physics/physics.h"
#include "engine/scene/camera.h"
#include "engine/services/static_value.h"
#include "engine/time/time.h"

namespace eng {

namespace {

Camera* main_camera(const Engine& engine) { return engine.scene() ? engine.scene()->main_camera() : nullptr; }

// An engine value's console name: read and written, nothing to reset or snapshot.
NameRegistry::Entry engine_name(std::function<Reading(const Engine&)> get,
                                std::function<std::string(Engine&, std::string_view)> set) {
  NameRegistry::Entry entry;
  entry.get = std::move(get);
  entry.set = std::move(set);
  return entry;
}

// The engine's own console names, beside the statics in the one registry.
void add_engine_names() {
  names().add("time.scale", engine_name([](const Engine& e) { return Reading{true, format_value(e.clock().scale())}; },
                                        [](Engine& e, std::string_view text) -> std::string {
                                          auto v = parse_float(text);
                                          // Bounded, so that game time stays a number however long the run.
                                          if (!v || *v < 0.0f || *v > 100.0f) return "time.scale takes a number from 0 to 100";
                                          e.clock().set_scale(*v, "console");
                                          return {};
                                        }));
  names().add("time.scale.by", engine_name([](const Engine& e) { return Reading{true, e.clock().scale_set_by()}; },
                                           [](Engine&, std::string_view) -> std::string {
                                             return "time.scale.by is read-only; set time.scale";
                                           }));
  names().add("scene.active", engine_name([](const Engine& e) {
                                            return Reading{true, format_value(e.active_scene_number())};
                                          },
                                          [](Engine&, std::string_view) -> std::string {
                                            return "scene.active is read-only; use scene N";
                                          }));
  names().add("camera.fov", engine_name([](const Engine& e) {
                                          Camera* cam = main_camera(e);
                                          return cam ? Reading{true, format_value(cam->fov)} : Reading{false, "no main camera"};
                                        },
                                        [](Engine& e, std::string_view text) -> std::string {
                                          Camera* cam = main_camera(e);
                                          auto v = parse_float(text);
                                          if (!cam) return "no main camera";
                                          if (!v) return "camera.fov takes a number";
                                          cam->fov = *v;
                                          return {};
                                        }));
}

}  // namespace

Engine::Engine(EngineConfig config)
    : random_(config.seed), app_(log_) {
  static const bool named = (add_engine_names(), true);
  (void)named;
  log_.echo_to_stderr = config.echo_log;
  prefs_ = config.open_prefs ? config.open_prefs(log_) : make_memory_store();
  if (!prefs_) prefs_ = make_memory_store();
  sandbox_ = std::make_unique<SandboxStore>(*prefs_);
  ads_ = std::make_unique<Ads>(*sandbox_, log_);
  audio_resources_.set_folder(config.audio_folder);
}

Engine::~Engine() {
  // Components may read services as they go; end the scene first.
  scene_.reset();
  services_.clear();
}

void Engine::register_scene(int number, std::string name, SceneBuilder builder) {
  if (number < 0) return;
  if (static_cast<int>(table_.size()) <= number) table_.resize(static_cast<std::size_t>(number) + 1);
  table_[static_cast<std::size_t>(number)] = SceneEntry{std::move(name), std::move(builder)};
}

bool Engine::has_scene(int number) const {
  return number >= 0 && number < static_cast<int>(table_.size()) && table_[static_cast<std::size_t>(number)];
}

int Engine::scene_count() const { return static_cast<int>(table_.size()); }

void Engine::request_load(int number) {
  if (!has_scene(number)) {
    log_.write("no scene number " + std::to_string(number) + " in the build");
    return;
  }
  pending_ = number;
}

void Engine::request_load(const std::string& name) {
  for (std::size_t i = 0; i < table_.size(); ++i)
    if (table_[i] && table_[i]->name == name) {
      pending_ = static_cast<int>(i);
      return;
    }
  log_.write("no scene named " + name + " in the build");
}

bool Engine::load_now(int number) {
  if (has_scene(number)) note_input("load " + std::to_string(number));
  return load_scene(number);
}

void Engine::add_recorder(Recorder* recorder) {
  if (recorder && std::find(recorders_.begin(), recorders_.end(), recorder) == recorders_.end())
    recorders_.push_back(recorder);
}

void Engine::remove_recorder(Recorder* recorder) {
  recorders_.erase(std::remove(recorders_.begin(), recorders_.end(), recorder), recorders_.end());
}

void Engine::note_input(std::string_view line) {
  if (router_.applying_recorded()) return;  // a replay's inputs were recorded once already
  for (Recorder* r : recorders_) r->input(line, in_frame_);
}

bool Engine::load_scene(int number) {
  if (!has_scene(number)) {
    log_.write("no scene number " + std::to_string(number) + " in the build");
    return false;
  }
  pending_.reset();
  posted_.clear();
  router_.forget_presses();
  if (scene_) mixer_.hand_over(*scene_);  // its sound fades out rather than stops dead
  scene_.reset();  // the old scene's components and sequences end here
  input_.listen_for_key(false);  // a key chooser ends with its scene
  step_backlog_ = 0.0;
  before_scene_build_.notify(number);
  const SceneEntry& entry = *table_[static_cast<std::size_t>(number)];
  scene_ = std::make_unique<Scene>(*this, number, entry.name);
  entry.builder(*scene_);
  scene_->run_creation();
  return true;
}

int Engine::active_scene_number() const { return scene_ ? scene_->number() : -1; }

void Engine::as_physics_step(const std::function<void()>& work) {
  clock_.set_in_physics_step(true);
  work();
  clock_.set_in_physics_step(false);
}

void Engine::as_frame(float scaled_seconds, const std::function<void()>& work) {
  clock_.set_frame_delta(scaled_seconds);
  work();
}

void Engine::post(std::function<void()> work) { posted_.push_back(std::move(work)); }

void Engine::run_posted() {
  // What runs here arrived inside the frame: a recording says so, to post it again.
  in_frame_ = true;
  auto work = std::exchange(posted_, {});
  for (auto& w : work) w();
  in_frame_ = false;
}

void Engine::run_physics(float scaled_dt) {
  if (clock_.scale() <= 0.0f) return;
  step_backlog_ += scaled_dt;
  int steps = 0;
  while (step_backlog_ + 1e-7 >= Clock::physics_step) {
    if (steps == Clock::max_steps_per_frame) {
      step_backlog_ = 0.0;  // too far behind: drop the rest rather than spiral
      break;
    }
    step_backlog_ -= Clock::physics_step;
    ++steps;
    clock_.set_in_physics_step(true);
    scene_->run_physics_step();
    scene_->physics().step();
    clock_.set_in_physics_step(false);
  }
}

void Engine::frame(double real_seconds) {
  if (!std::isfinite(real_seconds) || real_seconds < 0.0) real_seconds = 0.0;
  for (Recorder* r : recorders_) r->frame(real_seconds);
  if (frame_driver_) return frame_driver_->drive(real_seconds);
  run_frame(real_seconds);
}

void Engine::still_frame() {
  // No time passes: the ad countdown and the observer's animations hold still too.
  clock_.hold_frame();
  // The router's frame count stays too: a recorded release waiting for its next frame
  // must come exactly where it came.
  run_posted();
  frame_observers_.notify();
}

void Engine::run_frame(double real_seconds) {
  if (!std::isfinite(real_seconds) || real_seconds < 0.0) real_seconds = 0.0;
  clock_.begin_frame(real_seconds);
  mixer_.advance(real_seconds);

  if (scene_) {
    scene_->run_start();
    run_physics(clock_.delta());
    router_.begin_input();
    run_posted();
    scene_->run_frame();
    const auto& animators = scene_->animators();
    for (std::size_t i = 0; i < animators.size(); ++i)
      if (animators[i]->live()) animators[i]->advance(clock_.delta());
    scene_->sequences().resume_due();
    scene_->run_late_frame();
  }
  router_.end_frame();
  // The overlay's countdown decides whether a video pays: it is game state, counted
  // here whoever draws the frame (a skipped replay draws none).
  ads_->update(clock_.real_delta());
  frame_observers_.notify();
  ads_->end_of_frame();
  prefs_->commit_pending();
  after_frame_.notify();
  // The frame's sound, mixed from the scene that made it, before a load ends it.
  mixer_.end_frame(scene_.get());
  if (pending_) load_scene(*pending_);
}

}  // namespace eng
