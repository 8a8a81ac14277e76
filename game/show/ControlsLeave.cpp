/*
 * Finds the controls by name once at the start, then hides them on every frame after the round's
 * end, so one shown again in between goes away again.
 */
#include "game/show/ControlsLeave.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/fight/fight_state.h"
#include "game/settings/settings.h"

namespace game {

void ControlsLeave::on_start() {
  for (const settings::Control& c : settings::kControls)
    if (eng::GameObject* o = scene().find_any(c.object)) controls_.push_back(o);
  for (const char* name : {"PauseButton", "Bell"})
    if (eng::GameObject* o = scene().find_any(name)) controls_.push_back(o);
}

void ControlsLeave::on_frame() {
  // An unset practising counts as a real fight.
  const bool knocked_out =
      (FightState::health_A <= 0.0f || FightState::health_B <= 0.0f) && !(practising && practising());
  if (!FightState::isWin && !FightState::isLose && !knocked_out) return;
  for (eng::GameObject* o : controls_) o->hide();
}

void ControlsLeave::on_late_frame() { on_frame(); }

}  // namespace game
