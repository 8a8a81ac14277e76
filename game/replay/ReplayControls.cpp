/*
 * Passes button presses and the end of a round on to the engine's RoundTape, which holds the
 * replay's state. The tape is looked up anew on each call, and without one the call does nothing.
 */
#include "game/replay/ReplayControls.h"

#include "engine/engine.h"
#include "engine/scene/operations.h"
#include "game/fight/fight_state.h"
#include "game/replay/RoundTape.h"

namespace game::replay {

const eng::OperationTable& RoundReplay::operations() const {
  static const eng::OperationTable table{eng::op("WatchReplay", &RoundReplay::WatchReplay)};
  return table;
}

// The flags can stay set for many frames, so round_over() may be called repeatedly. It only marks
// the ending, and does nothing once the tape is closed and its recorder gone.
void RoundReplay::on_late_frame() {
  if (FightState::isWin || FightState::isLose)
    if (RoundTape* tape = RoundTape::of(engine())) tape->round_over();
}

void RoundReplay::WatchReplay() {
  if (RoundTape* tape = RoundTape::of(engine())) tape->watch();
}

bool RoundReplay::can_watch() const {
  const RoundTape* tape = RoundTape::of(engine());
  return tape && tape->can_watch();
}

const eng::OperationTable& ReplayControls::operations() const {
  using R = ReplayControls;
  static const eng::OperationTable table{eng::op("ReplayPause", &R::ReplayPause),
                                         eng::op("ReplaySpeed", &R::ReplaySpeed),
                                         eng::op("ReplaySkip", &R::ReplaySkip)};
  return table;
}

void ReplayControls::ReplayPause() {
  if (RoundTape* tape = RoundTape::of(engine())) tape->toggle_pause();
}

void ReplayControls::ReplaySpeed(int percent) {
  if (percent != 50 && percent != 100 && percent != 200) return;
  // 50 becomes 0.5, one taped frame for every two shown; 200 becomes 2.0, two for each one shown.
  if (RoundTape* tape = RoundTape::of(engine())) tape->set_speed(percent / 100.0);
}

void ReplayControls::ReplaySkip() {
  if (RoundTape* tape = RoundTape::of(engine())) tape->skip();
}

}  // namespace game::replay
