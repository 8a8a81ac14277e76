/*
 * Assembles each robot's animation state machine as plain data: clips, parameters and the
 * transitions between them, handed out as a read-only asset. Both functions go the same way: a
 * Builder takes the robot's pose table and default state, states() adds the clips with their pose
 * tracks, params() declares what the conditions test, and link() appends the transitions. States
 * and parameters refer to each other by name alone, so a spelling must agree in every call that
 * uses it. The order of the link calls counts too, since ties go to the earlier one.
 */
#include "game/assets/robot_controllers.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "engine/anim/animator.h"
#include "game/assets/robot_poses.h"

namespace game::assets {

namespace {

using eng::Condition;
using eng::ParamKind;
using Kind = Condition::Kind;

// One clip to add, its length in seconds. The name is also the key into the robot's pose table, so
// it must match a StatePose there letter for letter.
struct ClipDef {
  const char* name;
  float length;
  bool loop;
};

// Shorter than link()'s default of 0.1, so blows and the reactions to them cut in faster than
// walks and returns to the guard.
constexpr float kAttackBlend = 0.06f;
constexpr float kAlive = 0.001f;  // "health" below this is a robot down

Condition is_true(const char* p) { return {Kind::IsTrue, p, 0.0f}; }
Condition is_false(const char* p) { return {Kind::IsFalse, p, 0.0f}; }
Condition trigger(const char* p) { return {Kind::Trigger, p, 0.0f}; }
Condition greater(const char* p, float v) { return {Kind::Greater, p, v}; }
Condition less(const char* p, float v) { return {Kind::Less, p, v}; }

class Builder {
 public:
  // The pose table is only viewed, not copied, so it must outlive the builder; the static tables
  // passed below do.
  Builder(std::span<const StatePose> poses, const char* default_state) : poses_(poses) {
    asset_ = std::make_shared<eng::ControllerAsset>();
    asset_->default_state = default_state;
  }

  void states(std::initializer_list<ClipDef> clips) {
    for (const ClipDef& c : clips) {
      eng::StateDef s;
      s.name = c.name;
      s.length = c.length;
      s.loop = c.loop;
      // A clip with no entry in the pose table still becomes a state, only without pose tracks.
      if (const StatePose* pose = find_pose(poses_, c.name)) s.pose = pose_tracks(*pose);
      asset_->states.push_back(std::move(s));
    }
  }
  // One starting value serves every name in the call, which is why robot B's floats, starting at
  // 100, 3.1 and 1.75, take a call each.
  void params(ParamKind kind, std::initializer_list<const char*> names, float initial = 0.0f) {
    for (const char* n : names) asset_->params.push_back({n, kind, initial});
  }
  // An empty `from` stands for any state. Without `exit` the conditions alone decide, so a clip
  // can be cut short; with an exit of 1.0 and no conditions the state is left at its clip's end;
  // with both, the end must be reached and the conditions must hold.
  void link(const char* from, const char* to, std::vector<Condition> when, std::optional<float> exit = {},
            float blend = 0.1f) {
    asset_->transitions.push_back({from, to, std::move(when), exit, blend});
  }
  /// The same transition from each of `froms`.
  void links(std::initializer_list<const char*> froms, const char* to, std::vector<Condition> when,
             float blend = 0.1f) {
    for (const char* f : froms) link(f, to, when, {}, blend);
  }
  // Call it after states(): an unknown name falls back to the first state, which an empty list
  // does not have. The reference points into the vector, so adding more states can invalidate it.
  eng::StateDef& state(const char* name) {
    for (eng::StateDef& s : asset_->states)
      if (s.name == name) return s;
    return asset_->states.front();
  }
  // The asset is shared, not copied: a builder call made after this would still change what the
  // caller holds.
  std::shared_ptr<const eng::ControllerAsset> done() { return asset_; }

 private:
  std::span<const StatePose> poses_;
  std::shared_ptr<eng::ControllerAsset> asset_;
};

// Appends `extra` to a copy of `base`.
std::vector<Condition> with(std::vector<Condition> base, std::initializer_list<Condition> extra) {
  // `base` is the function's own copy, so the `fighting` list can be extended again for each
  // reaction without growing.
  base.insert(base.end(), extra);
  return base;
}

}  // namespace

std::shared_ptr<const eng::ControllerAsset> robot_A_controller(const RobotAOptions& options) {
  Builder b(robot_A_poses(), options.entrance ? "EntryWalk_A" : "ReadyIdle_A");
  b.states({
      {"ReadyIdle_A", 1.2f, true},
      {"EntryWalk_A", 0.8f, true},
      {"WalkFwd_A", 0.8f, true},
      {"WalkBwd_A", 0.8f, true},
      {"SuperKick", 1.5f, false},
      {"flipkick", 1.4f, false},
      {"LegSweep_A", 1.0f, false},
      {"comboPunch_A", 0.9f, false},
      {"R_punch", 0.5f, false},
      {"Kick2", 0.9f, false},
      {"Kick1", 0.7f, false},
      {"JabCross", 0.6f, false},
      {"SurpriseUpperCut_A", 0.6f, false},
      {"R_PunchReceive_A", 0.5f, false},
      {"KickReceive_A", 2.0f, false},
      {"superKickInvertedReceive_A", 1.0f, false},
      {"LegSweepReceive_A", 1.2f, false},
      {"Death_A", 1.2f, false},
      {"Victory_A", 1.0f, true},
  });
  // Only the two steps taken in a fight carry the components; EntryWalk_A shares the forward
  // walk's poses but gets none.
  for (const char* walk : {"WalkFwd_A", "WalkBwd_A"})
    b.state(walk).components = options.walk_components;

  b.params(ParamKind::Bool, {"punchR", "ComboPunch", "Kick1", "Kick2", "JabCross", "FlipKick_A", "LegSweep_A",
                             "SurpriseUpperCut_A", "walk_fwd", "walk_bwd", "R_PunchReceive_A", "KickReceive_A",
                             "superKickInvertedReceive_A", "isDead_A", "isDead_B", "bell", "Landed"});
  b.params(ParamKind::Trigger, {"kick", "LegSweepReceive_A"});
  b.params(ParamKind::Float, {"health_A"}, 100.0f);

  // Any state: the end of the fight first, then the reactions while it goes on.
  const std::vector<Condition> fighting{is_false("isDead_A"), is_false("isDead_B")};
  b.link("", "Death_A", {is_true("isDead_A")});
  // Asking for isDead_A to be false keeps the two endings apart: with both robots down, only
  // Death_A can be entered.
  b.link("", "Victory_A", {is_true("isDead_B"), is_false("isDead_A")});
  // Each string here is both the state's name and its bool's, so it has to appear in the clip list
  // and in the bool parameters alike.
  for (const char* reaction : {"R_PunchReceive_A", "KickReceive_A", "superKickInvertedReceive_A"}) {
    b.link("", reaction, with(fighting, {is_true(reaction)}), {}, kAttackBlend);
    b.link(reaction, "ReadyIdle_A", {is_false(reaction)}, 1.0f);
  }
  b.link("", "LegSweepReceive_A", with(fighting, {trigger("LegSweepReceive_A")}), {}, kAttackBlend);
  b.link("LegSweepReceive_A", "ReadyIdle_A", {}, 1.0f);

  b.link("EntryWalk_A", "ReadyIdle_A", {is_true("Landed")});

  // Attacks start from the guard or from a step; the most special move wins a tie.
  const auto ready = {"ReadyIdle_A", "WalkFwd_A", "WalkBwd_A"};
  // State and parameter are paired by hand because their names often differ, as flipkick and
  // FlipKick_A do. The order of the rows is the order of precedence.
  const std::initializer_list<std::pair<const char*, Condition>> attacks{
      {"SuperKick", trigger("kick")},
      {"flipkick", is_true("FlipKick_A")},
      {"LegSweep_A", is_true("LegSweep_A")},
      {"comboPunch_A", is_true("ComboPunch")},
      {"R_punch", is_true("punchR")},
      {"Kick2", is_true("Kick2")},
      {"Kick1", is_true("Kick1")},
      {"JabCross", is_true("JabCross")},
      {"SurpriseUpperCut_A", is_true("SurpriseUpperCut_A")},
  };
  for (const auto& [state, when] : attacks) {
    b.links(ready, state, {when}, kAttackBlend);
    b.link(state, "ReadyIdle_A", {}, 1.0f);
  }
  b.link("ReadyIdle_A", "WalkFwd_A", {is_true("walk_fwd")});
  b.link("ReadyIdle_A", "WalkBwd_A", {is_true("walk_bwd")});
  b.link("WalkFwd_A", "ReadyIdle_A", {is_false("walk_fwd")});
  b.link("WalkBwd_A", "ReadyIdle_A", {is_false("walk_bwd")});
  return b.done();
}

std::shared_ptr<const eng::ControllerAsset> robot_B_controller() {
  Builder b(robot_B_poses(), "ReadyIdle");
  b.states({
      {"ReadyIdle", 1.2f, true},
      {"dizzy_Idle", 1.6f, false},
      {"WalkFwd_B", 0.8f, true},
      {"WalkBwd_B", 0.8f, true},
      {"LegSweep_B", 0.95f, false},
      {"Kick_B", 1.2f, false},
      {"R_punch_B", 1.2f, false},
      {"superInvertedKick_B", 0.8f, false},
      {"R_PunchReceive", 0.65f, false},
      {"R_SmashReceive", 0.5f, false},
      {"ComboPunchReceive_B", 0.7f, false},
      {"JabCrossReceive_B", 0.5f, false},
      {"uppercut", 1.0f, false},
      {"KickReceive2", 0.9f, false},
      {"LegSweepReceive_B", 1.2f, false},
      {"bodyHit", 1.0f, false},
      {"Death_B", 1.2f, false},
      {"Victory_B", 1.0f, true},
  });
  b.params(ParamKind::Bool, {"LegSweep_B", "Kick_B", "R_Punch_B", "superInvertedKick_B", "R_PunchReceive",
                             "R_SmashReceive", "ComboPunchReceive_B", "isDead_A", "bell"});
  b.params(ParamKind::Trigger, {"bodyHit", "JabCrossReceive_B", "uppercut", "LegSweepReceive_B", "KickReceive2"});
  b.params(ParamKind::Float, {"health"}, 100.0f);
  b.params(ParamKind::Float, {"distance"}, kStandingDistance);
  // Starts at 0.75 + 1 = 1.75, already past the pause, so until "settled" is written the distance
  // alone decides whether robot B walks in.
  b.params(ParamKind::Float, {"settled"}, kWalkInPause + 1.0f);

  const std::vector<Condition> fighting{greater("health", kAlive), is_false("isDead_A")};
  // Robot B's end is read from its health, not from a bool as robot A's is. The same threshold
  // guards its reactions and its victory, so a downed robot B enters neither.
  b.link("", "Death_B", {less("health", kAlive)});
  b.link("", "Victory_B", {is_true("isDead_A"), greater("health", kAlive)});
  // Heavy blows leave robot B dizzy; the rest send it straight back to its guard.
  const std::initializer_list<std::pair<const char*, const char*>> hit_by_trigger{
      {"bodyHit", "ReadyIdle"},        {"uppercut", "dizzy_Idle"},       {"KickReceive2", "dizzy_Idle"},
      {"LegSweepReceive_B", "ReadyIdle"}, {"JabCrossReceive_B", "ReadyIdle"},
  };
  for (const auto& [reaction, after] : hit_by_trigger) {
    b.link("", reaction, with(fighting, {trigger(reaction)}), {}, kAttackBlend);
    b.link(reaction, after, {}, 1.0f);
  }
  const std::initializer_list<std::pair<const char*, const char*>> hit_by_bool{
      {"ComboPunchReceive_B", "dizzy_Idle"}, {"R_SmashReceive", "ReadyIdle"}, {"R_PunchReceive", "ReadyIdle"},
  };
  for (const auto& [reaction, after] : hit_by_bool) {
    b.link("", reaction, with(fighting, {is_true(reaction)}), {}, kAttackBlend);
    b.link(reaction, after, {is_false(reaction)}, 1.0f);
  }

  // One attack per hold of its bool: the clip waits for the release before it ends.
  const auto ready = {"ReadyIdle", "dizzy_Idle", "WalkFwd_B", "WalkBwd_B"};
  // Left is the state, right its bool. The two punch names differ only in the case of one letter,
  // so they are not interchangeable.
  const std::initializer_list<std::pair<const char*, const char*>> attacks{
      {"LegSweep_B", "LegSweep_B"},
      {"Kick_B", "Kick_B"},
      {"R_punch_B", "R_Punch_B"},
      {"superInvertedKick_B", "superInvertedKick_B"},
  };
  for (const auto& [state, param] : attacks) {
    b.links(ready, state, {is_true(param)}, kAttackBlend);
    b.link(state, "ReadyIdle", {is_false(param)}, 1.0f);
  }
  b.link("dizzy_Idle", "ReadyIdle", {}, 1.0f);
  // Robot B walks straight at robot A and straight back, so both ways go by the
  // distance; the band it stands in lies inside its punch and leg attack windows. A
  // dizzy robot B walks too: standing its daze out after a flip kick, far from robot A,
  // it came too late for a robot A that does nothing.
  b.links({"ReadyIdle", "dizzy_Idle"}, "WalkFwd_B", {greater("distance", kWalkInAbove), greater("settled", kWalkInPause)});
  b.links({"ReadyIdle", "dizzy_Idle"}, "WalkBwd_B", {less("distance", kBackOffBelow)});
  // Each walk stops at a different distance from the one that starts it, so robot B does not
  // flicker between walking and standing. Walking in from 3.7 it stops below 3.45, and must then
  // be left beyond 3.6 to start again; backing off starts below 2.9 and stops above 2.95.
  b.link("WalkFwd_B", "ReadyIdle", {less("distance", kWalkInStopBelow)});
  b.link("WalkBwd_B", "ReadyIdle", {greater("distance", kBackOffStopAbove)});
  return b.done();
}

}  // namespace game::assets
