#pragma once
// Components: the game's behaviour, attached to scene objects.
//
// Lifecycle contract (where each call falls in a frame: the frame order in
// engine/engine.h, the only place it is written):
//   on_create        once, when the scene loads (before any on_start), or at once when
//                    added to a scene that is already open
//   on_start         once, at the start of the first frame the component is enabled
//                    and its object active
//   on_physics_step  every physics step
//   on_trigger_*     when volumes meet, after the step's on_physics_step calls
//   on_frame         every frame
//   on_late_frame    every frame, after all other frame work
// Only enabled components on active objects get start, step, frame and trigger calls.
// Within each of these calls the scene's components run by their order (lower first;
// equal orders in the order they were added), so a scene names its update order once
// instead of leaving it to the lines of its builder.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/operations.h"
#include "engine/sequence/sequence.h"

namespace eng {

class Clock;
class Engine;
class GameObject;
class Scene;
class Volume;
class Log;
class PrefStore;
class Random;

class Component {
 public:
  virtual ~Component() = default;

  /// The class name that bindings and the console use, e.g. "scriptManager".
  virtual std::string_view class_name() const = 0;
  /// Public operations by name; empty unless the class lists some.
  virtual const OperationTable& operations() const;

  virtual void on_create() {}
  virtual void on_start() {}
  virtual void on_physics_step() {}
  virtual void on_frame() {}
  virtual void on_late_frame() {}
  virtual void on_trigger_enter(Volume& /*other*/) {}
  virtual void on_trigger_stay(Volume& /*other*/) {}
  virtual void on_trigger_exit(Volume& /*other*/) {}
  /// False for components that are only data (meshes, widgets, volumes): the frame
  /// loop passes them over, which keeps a scene of many widgets cheap to run.
  virtual bool has_hooks() const { return true; }

  bool enabled = true;
  /// Where this component's calls run among the scene's: lower first, ties in the
  /// order added. 0 unless set.
  int order() const { return order_; }
  void set_order(int order);
  /// Enabled and on an object that is active in the hierarchy.
  bool live() const;
  bool started() const { return started_; }

  GameObject& object() const { return *object_; }
  Scene& scene() const;
  Engine& engine() const;

  // Timed sequences owned by this component.
  /// Restart by name: stops the running instance of `name`, starts a new one now.
  void start_sequence(std::string name, Sequence seq);
  /// A new instance each time.
  SequenceId start_sequence(Sequence seq);
  void stop_sequence(std::string_view name);
  bool sequence_running(std::string_view name) const;
  /// Calls this component's named operation `op_name` after `seconds` of game time.
  void call_later(std::string op_name, double seconds);

  /// A reference the scene left out: writes "<Class>: no <what>" the first time this
  /// component meets it, then stays quiet however often the call that needs it runs.
  void report_missing(std::string_view what) const;
  /// Whether `ref` is null; if so, reported as report_missing does.
  template <class T>
  bool missing(const T* ref, std::string_view what) const {
    if (ref) return false;
    report_missing(what);
    return true;
  }

  // Services of the engine this component lives in.
  /// Game time, through the scene; the time scale is set only through it.
  Clock& clock() const;
  Log& log() const;
  PrefStore& prefs() const;
  Random& random() const;

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* object_ = nullptr;
  bool started_ = false;
  int order_ = 0;
  mutable std::vector<std::string> reported_;  // what report_missing has written
};

}  // namespace eng
