#pragma once
// What the hit receivers and limb volumes share: a reaction holds one bool of the
// hit robot's controller for a while (eng::hold_bool), and its operation restarts
// it by name.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/operations.h"
#include "engine/services/static_value.h"

namespace eng {
class Animator;
class Log;
}  // namespace eng

namespace game {

/// Takes `damage` from robot A's health and logs "health_A is : " with what is left.
void hurt_robot_A(float damage, eng::Log& log);

/// An operation that restarts the sequence `seq` under its own name `name`, so the
/// scene, delayed calls and the console start it just as a blow does.
template <class C>
eng::Operation restart_op(std::string name, eng::Sequence (C::*seq)()) {
  return {name, eng::ArgKind::None, [seq, name](eng::Component& c, const eng::OpArg&) {
            auto& self = static_cast<C&>(c);
            self.start_sequence(name, (self.*seq)());
          }};
}

/// One row of a receiver's blow table: the entering volume bears one of `tags` (the
/// second may be empty) while the attacker's state flag `flag` is up.
template <class C>
struct BlowRule {
  std::array<std::string_view, 2> tags;
  const eng::Static<bool>* flag;
  void (C::*effect)();
};

/// Tests every rule in order, each on its own, against the entering volume's tag.
template <class C>
void apply_blow_rules(C& self, std::span<const BlowRule<C>> rules, std::string_view tag) {
  for (const BlowRule<C>& r : rules) {
    const bool tagged = tag == r.tags[0] || (!r.tags[1].empty() && tag == r.tags[1]);
    if (tagged && *r.flag) (self.*r.effect)();
  }
}

}  // namespace game
