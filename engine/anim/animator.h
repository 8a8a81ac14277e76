#pragma once
// Animation controllers. An asset describes one base layer: states with a clip
// length, looping and an optional pose; parameters (bool, trigger, float); and
// transitions from a state or from any state, with conditions and an optional exit
// time. An Animator component plays an asset on its object, moves the rig's named
// part objects to the current state's pose, and runs the state components.
//
// Animators advance once per frame, right after the frame hooks, by scaled frame time.

#include <functional>
#include <map>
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

  void set_asset(std::shared_ptr<const ControllerAsset> asset);
  const ControllerAsset* asset() const { return asset_.get(); }

  // Parameters. Setting one the controller lacks writes one debug log line.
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

  /// Advances by `dt` game seconds: transitions, state components, pose.
  void advance(float dt);

  void on_create() override;

 private:
  struct Param {
    ParamKind kind;
    float value;
  };
  struct Part {
    GameObject* object;
    glm::vec3 rest_position;
    glm::quat rest_rotation;
    glm::vec3 from_position;  // pose at the last state change, for blending
    glm::quat from_rotation;
  };
  void enter(std::size_t state_index, float blend);
  bool conditions_hold(const Transition& t) const;
  void consume_triggers(const Transition& t);
  void apply_pose();
  void bind_parts();
  Param* param(std::string_view name);
  const Param* param(std::string_view name) const;

  std::shared_ptr<const ControllerAsset> asset_;
  std::map<std::string, Param, std::less<>> params_;
  std::vector<std::vector<std::unique_ptr<StateComponent>>> state_components_;
  std::vector<Part> parts_;
  std::map<std::string, std::size_t, std::less<>> part_index_;
  std::size_t current_ = 0;
  int current_hash_ = 0;
  float state_time_ = 0.0f;
  float blend_total_ = 0.0f;
  float blend_elapsed_ = 0.0f;
  bool entered_ = false;
};

}  // namespace eng
