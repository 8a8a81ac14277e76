/*
 * Plays a controller asset on a game object: a state machine whose transitions test parameters and
 * whose states pose named descendants. Setting an asset turns its names into indices, and the
 * parts are tied to scene objects once the object has been created, whichever of the two happens
 * first. From then on each advance moves the clock, takes at most one transition, updates the
 * current state's components and writes the pose into the parts' local transforms. Blending starts
 * from the transforms the parts have when a transition fires, so the scene objects themselves
 * carry the pose from one state to the next.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/services/log.h"

namespace eng {
namespace {

// Part of every state's full name and so of its hash, while the asset's transitions and default
// state use the short name without it.
constexpr std::string_view kLayer = "Base Layer.";

// Clip time over length. A clip without length is over as soon as it starts.
float unwrapped(float time, float length) { return length > 0.0f ? time / length : 1.0f; }

// The part's pose at normalised time `t` of one track: held before the first key and
// after the last, linear in position and spherical in rotation between keys.
void sample(const std::vector<PoseKey>& keys, float t, glm::vec3& position, glm::quat& rotation) {
  if (t <= keys.front().t) {
    position = keys.front().position;
    rotation = keys.front().rotation;
    return;
  }
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const PoseKey& b = keys[i];
    if (t < b.t) {
      const PoseKey& a = keys[i - 1];
      const float w = (t - a.t) / (b.t - a.t);
      position = glm::mix(a.position, b.position, w);
      rotation = glm::slerp(a.rotation, b.rotation, w);
      return;
    }
  }
  position = keys.back().position;
  rotation = keys.back().rotation;
}

}  // namespace

int Animator::hash(std::string_view full_path) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  // Bytes are taken as unsigned so that characters above 127 hash the same whether or not plain
  // char is signed.
  for (unsigned char c : full_path) h = (h ^ c) * 16777619u;
  return static_cast<int>(h);
}

// Replacing the asset drops all parameter values and restarts at the default state. A null asset
// leaves no states, and advance then does nothing.
void Animator::set_asset(std::shared_ptr<const ControllerAsset> asset) {
  asset_ = std::move(asset);
  compile();
  if (created_) bind_parts();
}

void Animator::on_create() {
  created_ = true;
  bind_parts();
}

// Everything an advance needs, resolved from names once: parameter and state indices,
// state hashes, sorted keys, the parts the poses move, and the state components.
void Animator::compile() {
  params_.clear();
  states_.clear();
  any_links_.clear();
  parts_.clear();
  current_ = 0;
  current_hash_ = 0;
  state_time_ = 0.0f;
  blend_total_ = blend_elapsed_ = 0.0f;
  entered_ = false;
  if (!asset_) return;

  for (const ParamDef& p : asset_->params) {
    // Flags are stored as exactly 0 or 1, so an initial value of 0.5 on a bool becomes 1.
    const float value = p.kind == ParamKind::Float ? p.initial : (p.initial != 0.0f ? 1.0f : 0.0f);
    params_.push_back({p.name, p.kind, value});
  }

  states_.reserve(asset_->states.size());
  for (const StateDef& def : asset_->states) {
    State s;
    s.full_name = std::string(kLayer) + def.name;
    s.hash = hash(s.full_name);
    s.length = def.length;
    s.loop = def.loop;
    for (const PoseTrack& track : def.pose) {
      // A track without keys must not get through: sample reads the first key unchecked.
      if (track.keys.empty()) continue;
      // Slots are shared by all states, so a part that one state moves is known to the others too.
      // Tracks keep an index because parts_ may reallocate while it grows.
      Track t{part_slot(track.part), track.keys};
      std::stable_sort(t.keys.begin(), t.keys.end(),
                       [](const PoseKey& a, const PoseKey& b) { return a.t < b.t; });
      s.tracks.push_back(std::move(t));
    }
    for (const auto& make : def.components)
      if (auto c = make ? make() : nullptr) s.components.push_back(std::move(c));
    states_.push_back(std::move(s));
  }

  // Comes after the states and parameters, whose indices it looks up. An empty `from` means the
  // transition can leave any state.
  for (const Transition& t : asset_->transitions) {
    const auto to = state_index(t.to);
    const auto from = t.from.empty() ? std::optional<std::size_t>{} : state_index(t.from);
    if (!to || (!t.from.empty() && !from)) continue;  // state_index has logged it
    // An exit time of -1 stands for none; holds tests it only from 0 upwards.
    Link link{*to, {}, t.exit_time.value_or(-1.0f), t.blend};
    for (const Condition& c : t.conditions) {
      const int index = param_index(c.param);
      // The check is kept with index -1, which never passes. Dropping it instead would let the
      // transition fire on its remaining conditions alone.
      if (index < 0) log_lacks("parameter " + c.param);
      link.checks.push_back({c.kind, index, c.threshold});
    }
    (from ? states_[*from].links : any_links_).push_back(std::move(link));
  }

  if (states_.empty()) return;
  // With an unknown default the first state stays current.
  if (auto d = state_index(asset_->default_state)) current_ = *d;
  current_hash_ = states_[current_].hash;
}

std::optional<std::size_t> Animator::state_index(std::string_view short_name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (std::string_view(states_[i].full_name).substr(kLayer.size()) == short_name) return i;
  log_lacks("state " + std::string(short_name));
  return std::nullopt;
}

std::size_t Animator::part_slot(const std::string& name) {
  for (std::size_t i = 0; i < parts_.size(); ++i)
    if (parts_[i].name == name) return i;
  parts_.push_back({});
  parts_.back().name = name;
  return parts_.size() - 1;
}

// The rest pose is whatever local pose the object has at this moment. A part that is not found
// keeps a null object, which firing and posing skip.
void Animator::bind_parts() {
  for (Part& p : parts_) {
    p.object = object().descendant(p.name);
    if (!p.object) {
      log_lacks("part " + p.name);
      continue;
    }
    p.rest_position = p.from_position = p.object->local_position;
    p.rest_rotation = p.from_rotation = p.object->local_rotation;
  }
}

// --- Parameters -------------------------------------------------------------------

void Animator::log_lacks(const std::string& what) const {
  log().write("Animator on " + object().name() + " has no " + what);
}

int Animator::param_index(std::string_view name) const {
  for (std::size_t i = 0; i < params_.size(); ++i)
    if (params_[i].name == name) return static_cast<int>(i);
  return -1;
}

// `flag` true asks for a bool or trigger, false for a float. A parameter of the other sort is
// logged and gives null, just like a missing one, so setters do nothing and getters return false
// or 0.
const Animator::Param* Animator::find(std::string_view name, bool flag) const {
  const int i = param_index(name);
  if (i < 0) {
    log_lacks("parameter " + std::string(name));
    return nullptr;
  }
  const Param& p = params_[static_cast<std::size_t>(i)];
  if ((p.kind != ParamKind::Float) == flag) return &p;
  log_lacks((flag ? "bool parameter " : "float parameter ") + std::string(name));
  return nullptr;
}

Animator::Param* Animator::find(std::string_view name, bool flag) {
  // as_const picks the const overload; without it this function would call itself forever.
  return const_cast<Param*>(std::as_const(*this).find(name, flag));
}

// Bools and triggers are both flags: either call sets either kind.
void Animator::set_bool(std::string_view name, bool value) {
  if (Param* p = find(name, true)) p->value = value ? 1.0f : 0.0f;
}
void Animator::set_trigger(std::string_view name) { set_bool(name, true); }
void Animator::reset_trigger(std::string_view name) { set_bool(name, false); }

void Animator::set_float(std::string_view name, float value) {
  if (Param* p = find(name, false)) p->value = value;
}

bool Animator::get_bool(std::string_view name) const {
  const Param* p = find(name, true);
  return p && p->value != 0.0f;
}

float Animator::get_float(std::string_view name) const {
  const Param* p = find(name, false);
  return p ? p->value : 0.0f;
}

bool Animator::has_param(std::string_view name) const { return param_kind(name).has_value(); }

// Asks without logging, unlike find, so callers can probe for optional parameters.
std::optional<ParamKind> Animator::param_kind(std::string_view name) const {
  const int i = param_index(name);
  if (i < 0) return std::nullopt;
  return params_[static_cast<std::size_t>(i)].kind;
}

// --- States -----------------------------------------------------------------------

std::string Animator::current_state_name() const {
  return states_.empty() ? std::string() : states_[current_].full_name;
}

float Animator::normalized_time() const {
  if (states_.empty()) return 0.0f;
  const State& s = states_[current_];
  const float t = unwrapped(state_time_, s.length);
  // At 1.5 s into a 1 s clip a looping state reports 0.5 and any other 1.5, so values above 1 tell
  // that a clip has ended.
  return s.loop ? t - std::floor(t) : t;
}

void Animator::advance(float dt) {
  if (states_.empty()) return;
  // Written as a negation so that NaN becomes 0 as well as negative steps.
  if (!(dt > 0.0f)) dt = 0.0f;
  // The first state is entered here rather than in compile, so its components hear of it only once
  // play begins.
  if (!entered_) {
    entered_ = true;
    enter(current_);
  }
  state_time_ += dt;
  blend_elapsed_ += dt;
  // The pick comes before the component updates, so a parameter they set is tested in the next
  // advance. A state entered here gets both its enter and its update call in this one.
  if (const Link* link = pick_link()) fire(*link);
  for (auto& c : states_[current_].components) c->on_state_update(*this);
  apply_pose();
}

// Any-state transitions go first, then the current state's own; within each list the asset's order
// decides.
const Animator::Link* Animator::pick_link() const {
  // Any-state transitions never restart the state that plays: a held bool would
  // otherwise re-enter it on every frame.
  for (const Link& l : any_links_)
    if (l.to != current_ && holds(l)) return &l;
  for (const Link& l : states_[current_].links)
    if (holds(l)) return &l;
  return nullptr;
}

// Exit time counts whole plays of a looping clip too, so 1 means "after the first lap".
bool Animator::holds(const Link& link) const {
  // For a 2 s clip, an exit time of 0.75 holds from 1.5 s on. A link with neither exit time nor
  // checks holds at once.
  if (link.exit_time >= 0.0f && unwrapped(state_time_, states_[current_].length) < link.exit_time)
    return false;
  for (const Check& c : link.checks) {
    if (c.param < 0) return false;
    const float v = params_[static_cast<std::size_t>(c.param)].value;
    bool ok = false;
    switch (c.kind) {
      case Condition::Kind::IsTrue:
      case Condition::Kind::Trigger: ok = v != 0.0f; break;
      case Condition::Kind::IsFalse: ok = v == 0.0f; break;
      case Condition::Kind::Greater: ok = v > c.threshold; break;
      case Condition::Kind::Less: ok = v < c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::fire(const Link& link) {
  // Only the transition that fires uses up its triggers; others stay set until taken or reset. The
  // index needs no test, as holds refuses links with a missing parameter.
  for (const Check& c : link.checks)
    if (Param& p = params_[static_cast<std::size_t>(c.param)]; p.kind == ParamKind::Trigger) p.value = 0.0f;
  for (Part& p : parts_)
    if (p.object) {
      // Taken from the objects as they stand, so a transition that interrupts a blend goes on from
      // the half-blended pose without a jump.
      p.from_position = p.object->local_position;
      p.from_rotation = p.object->local_rotation;
    }
  blend_total_ = link.blend;
  blend_elapsed_ = 0.0f;
  enter(link.to);
}

void Animator::enter(std::size_t state_index) {
  current_ = state_index;
  current_hash_ = states_[current_].hash;
  // Time beyond the old state's exit is not carried over; the new clip starts at 0.
  state_time_ = 0.0f;
  for (auto& c : states_[current_].components) c->on_state_enter(*this);
}

// --- Pose -------------------------------------------------------------------------

void Animator::apply_pose() {
  if (parts_.empty()) return;
  const State& s = states_[current_];
  const float raw = unwrapped(state_time_, s.length);
  const float t = s.loop ? raw - std::floor(raw) : std::min(raw, 1.0f);
  // Parts without a track in this state go back to their rest pose instead of keeping what the
  // last state left.
  for (Part& p : parts_) {
    p.target_position = p.rest_position;
    p.target_rotation = p.rest_rotation;
  }
  for (const Track& track : s.tracks) {
    Part& p = parts_[track.part];
    sample(track.keys, t, p.target_position, p.target_rotation);
  }
  // With a blend of 0.2 s and steps of 0.05 s the weight runs 0, 0.25, 0.5, 0.75, 1, starting in
  // the frame that fires. A blend of 0 takes the new pose at once.
  const float w = blend_total_ > 0.0f ? std::min(blend_elapsed_ / blend_total_, 1.0f) : 1.0f;
  for (Part& p : parts_) {
    if (!p.object) continue;
    if (w >= 1.0f) {
      p.object->local_position = p.target_position;
      p.object->local_rotation = p.target_rotation;
    } else {
      p.object->local_position = glm::mix(p.from_position, p.target_position, w);
      p.object->local_rotation = glm::slerp(p.from_rotation, p.target_rotation, w);
    }
  }
}

}  // namespace eng
