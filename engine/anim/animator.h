#pragma once
// Animation controllers. An asset describes one base layer: states with a clip
// length, looping and an optional pose; parameters (bool, trigger, float); and
// transitions from a state or from any state, with conditions and an optional exit
// time. An Animator component plays an asset on its object, moves the rig's named
// part objects to the current state's pose, and runs the state components.
//
// Animators advance once per frame, right after the frame hooks, by scaled frame time.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"

namespace eng {

class Animator;

/// A component kind carried by an animation state.
class StateComponent {
 public:
  virtual ~StateComponent() = default;
  virtual void on_state_enter(Animator& /*animator*/) {}
  virtual void on_state_update(Animator& /*animator*/) {}
};

enum class ParamKind { Bool, Trigger, Float };

struct ParamDef {
  std::string name;
  ParamKind kind = ParamKind::Bool;
  float initial = 0.0f;
};

struct Condition {
  enum class Kind { IsTrue, IsFalse, Trigger, Greater, Less };
  Kind kind = Kind::IsTrue;
  std::string param;
  float threshold = 0.0f;
};

struct Transition {
  std::string from;  ///< short state name; empty means any state
  std::string to;
  std::vector<Condition> conditions;
  std::optional<float> exit_time;  ///< normalised time of `from` after which it may fire
  float blend = 0.1f;              ///< seconds over which the pose cross-fades
};

/// One key of a part's pose over the state's normalised time 0..1.
struct PoseKey {
  float t = 0.0f;
  glm::vec3 position{0.0f};  ///< local position of the part
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct PoseTrack {
  std::string part;  ///< name of a descendant object of the animated object
  std::vector<PoseKey> keys;
};

struct StateDef {
  std::string name;  ///< short name; the full path is "Base Layer." + name
  float length = 1.0f;
  bool loop = false;
  std::vector<PoseTrack> pose;  ///< parts not listed return to their rest pose
  std::vector<std::function<std::unique_ptr<StateComponent>()>> components;
};

struct ControllerAsset {
  std::string default_state;
  std::vector<StateDef> states;
  std::vector<ParamDef> params;
  std::vector<Transition> transitions;  ///< tried in order; any-state ones first each update
};

class Animator : public Component {
 public:
  std::string_view class_name() const override { return "Animator"; }

  /// The stable 32-bit identifier of a full path name ("Base Layer.ReadyIdle_A").
  static int hash(std::string_view full_path);

  /// Plays `asset` from its default state with every parameter at its initial value.
  /// The rig's parts are bound at creation (at once if the scene is already created).
  void set_asset(std::shared_ptr<const ControllerAsset> asset);
  const ControllerAsset* asset() const { return asset_.get(); }

  // Parameters. Bools and triggers answer the flag calls alike; floats answer the float
  // calls. Setting or getting one the controller lacks writes one debug log line.
  void set_bool(std::string_view name, bool value);
  void set_trigger(std::string_view name);
  void reset_trigger(std::string_view name);
  void set_float(std::string_view name, float value);
  bool get_bool(std::string_view name) const;   ///< a trigger reads true while set
  float get_float(std::string_view name) const;
  bool has_param(std::string_view name) const;
  std::optional<ParamKind> param_kind(std::string_view name) const;

  /// Identifier and full path name of the current base-layer state.
  int current_state_hash() const { return current_hash_; }
  std::string current_state_name() const;
  /// Time in the current state over its clip length (grows past 1 unless looping).
  float normalized_time() const;
  float state_time() const { return state_time_; }

  /// Advances by `dt` game seconds: transitions, state components, pose. The first
  /// advance enters the default state, so its components' enter call comes then.
  void advance(float dt);

  void on_create() override;

 private:
  // The asset compiled for this animator: names resolved to indices once, so an
  // advance does no string work and no lookups.
  struct Param {
    std::string name;
    ParamKind kind;
    float value;  // bools and triggers are 0 or 1
  };
  struct Check {
    Condition::Kind kind;
    int param;  // -1: the asset names a parameter it lacks; never holds
    float threshold;
  };
  struct Link {
    std::size_t to;
    std::vector<Check> checks;
    float exit_time;  // negative: none
    float blend;
  };
  struct Track {
    std::size_t part;
    std::vector<PoseKey> keys;  // sorted by t, never empty
  };
  struct State {
    std::string full_name;
    int hash;
    float length;
    bool loop;
    std::vector<Track> tracks;
    std::vector<Link> links;  // its own transitions, in asset order
    std::vector<std::unique_ptr<StateComponent>> components;
  };
  struct Part {
    std::string name;
    GameObject* object = nullptr;  // null until bound, or when the rig lacks it
    glm::vec3 rest_position{0.0f};
    glm::quat rest_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 from_position{0.0f};  // pose at the last state change, for blending
    glm::quat from_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 target_position{0.0f};  // scratch of apply_pose
    glm::quat target_rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  void compile();
  std::optional<std::size_t> state_index(std::string_view short_name) const;
  std::size_t part_slot(const std::string& name);
  void bind_parts();
  const Link* pick_link() const;
  bool holds(const Link& link) const;
  void fire(const Link& link);
  void enter(std::size_t state_index);
  void apply_pose();
  int param_index(std::string_view name) const;  // -1 when missing
  void log_lacks(const std::string& what) const;   // "Animator on OBJ has no WHAT"
  /// A parameter of the flag family (bool, trigger) or the float family, by name;
  /// null after one log line when the controller has none.
  Param* find(std::string_view name, bool flag);
  const Param* find(std::string_view name, bool flag) const;

  std::shared_ptr<const ControllerAsset> asset_;
  std::vector<Param> params_;
  std::vector<State> states_;
  std::vector<Link> any_links_;  // transitions from any state, tried first
  std::vector<Part> parts_;
  std::size_t current_ = 0;
  int current_hash_ = 0;
  float state_time_ = 0.0f;
  float blend_total_ = 0.0f;
  float blend_elapsed_ = 0.0f;
  bool created_ = false;
  bool entered_ = false;  // the default state's components have had their enter call
};

}  // namespace eng
