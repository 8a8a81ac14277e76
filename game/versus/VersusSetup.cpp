/*
 * Holds three pending choices, player 2's robot, the arena and the set's length, and shows them
 * until a set is started from them. The arrow buttons move a choice through step_robot or
 * step_arena and then call refresh, which writes the labels from the three fields. The session is
 * asked what is unlocked but is given the choices only in StartVersus, so closing the panel leaves
 * the last set's values as they were.
 */
#include "game/versus/VersusSetup.h"

#include <string>

#include "engine/engine.h"
#include "engine/services/log.h"
#include "engine/ui/widgets.h"
#include "game/rounds.h"
#include "game/shared/fields.h"
#include "game/versus/Versus.h"

namespace game::versus {

namespace {
// Signed, because step_robot compares it with an index that can go down to -1.
const int kOpponents = static_cast<int>(opponents().size());
}  // namespace

const eng::OperationTable& VersusSetup::operations() const {
  using V = VersusSetup;
  static const eng::OperationTable table{
      eng::op("OpenVersus", &V::OpenVersus),           eng::op("CloseVersus", &V::CloseVersus),
      eng::op("VersusRobotDown", &V::VersusRobotDown), eng::op("VersusRobotUp", &V::VersusRobotUp),
      eng::op("VersusArenaDown", &V::VersusArenaDown), eng::op("VersusArenaUp", &V::VersusArenaUp),
      eng::op("VersusBestOf", &V::VersusBestOf),       eng::op("StartVersus", &V::StartVersus),
  };
  return table;
}

void VersusSetup::on_start() {
  set_shown(*this, Panel, false, "Panel");
  robot_ = static_cast<int>(robot_B());
  arena_ = arena_scene();
  best_of_ = best_of();
  // The last set's choices, or the nearest open ones: Optimus and round 1 always are.
  step_robot(0);
  // A step of 0 skips the search and leaves just the lock check, which falls back to the first
  // fight.
  step_arena(0);
  refresh();
}

void VersusSetup::OpenVersus() {
  // Rereads the last set's choices, dropping any left over from an earlier opening. It also hides
  // the panel, so showing it has to come second.
  on_start();
  set_shown(*this, Panel, true, "Panel");
}

void VersusSetup::CloseVersus() { set_shown(*this, Panel, false, "Panel"); }

// From `robot_` by `by` to the next unlocked opponent that way; staying put when there
// is none, and back to Optimus should the one chosen have been locked meanwhile.
void VersusSetup::step_robot(int by) {
  const VersusSession* s = VersusSession::of(engine());
  if (!s) return;
  // From 1 by 1, with 2 locked and 3 open, this ends on 3. Without the test on `by`, a step of 0
  // would loop forever on a locked robot.
  for (int r = robot_ + by; by != 0 && r >= 0 && r < kOpponents; r += by)
    if (s->opponent_unlocked(r)) {
      robot_ = r;
      break;
    }
  if (!s->opponent_unlocked(robot_)) robot_ = 0;
}

void VersusSetup::step_arena(int by) {
  const VersusSession* s = VersusSession::of(engine());
  if (!s) return;
  // The walk ends at the first number that has no round, in either direction.
  for (int a = arena_ + by; by != 0 && round_at(a); a += by)
    if (s->arena_unlocked(a)) {
      arena_ = a;
      break;
    }
  if (!s->arena_unlocked(arena_)) arena_ = scene_no::kFirstFight;
}

void VersusSetup::VersusRobotDown() { step_robot(-1), refresh(); }
void VersusSetup::VersusRobotUp() { step_robot(1), refresh(); }
void VersusSetup::VersusArenaDown() { step_arena(-1), refresh(); }
void VersusSetup::VersusArenaUp() { step_arena(1), refresh(); }

void VersusSetup::VersusBestOf() {
  // Steps of 2 keep the length odd.
  best_of_ = best_of_ >= 5 ? 1 : best_of_ + 2;
  refresh();
}

void VersusSetup::refresh() {
  set_text(*this, RobotText, opponents()[static_cast<std::size_t>(robot_)].name, "RobotText");
  const Round* r = round_at(arena_);
  const char* whose = r ? opponent_entry(r->opponent).name : "";
  // The two escaped bytes are the middle dot in UTF-8; the space after them ends the escape.
  set_text(*this, ArenaText, "ROUND " + std::to_string(round_number(arena_)) + " \xC2\xB7 " + whose, "ArenaText");
  if (!missing(BestOf, "BestOf")) BestOf->label = "BEST OF " + std::to_string(best_of_);
}

void VersusSetup::StartVersus() {
  VersusSession* s = VersusSession::of(engine());
  // A missing session and a refused start end in the same log line, and the panel stays open.
  if (!s || !s->start(robot_, arena_, best_of_)) log().write("VersusSetup: that set cannot start");
}

}  // namespace game::versus
