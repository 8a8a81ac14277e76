#include "game/show/ControlsLeave.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/fight/fight_state.h"
#include "game/settings/settings.h"
#include "game/training/Training.h"

namespace game {

void ControlsLeave::on_start() {
  for (const settings::Control& c : settings::kControls)
    if (eng::GameObject* o = scene().find_any(c.object)) controls_.push_back(o);
  for (const char* name : {"PauseButton", "Bell"})
    if (eng::GameObject* o = scene().find_any(name)) controls_.push_back(o);
}

void ControlsLeave::on_frame() {
  // A practice refills the healths: only its round's own end counts there.
  const auto* practice = training::TrainingSession::of(engine());
  const bool knocked_out = (FightState::health_A <= 0.0f || FightState::health_B <= 0.0f) &&
                           !(practice && practice->active());
  if (!FightState::isWin && !FightState::isLose && !knocked_out) return;
  for (eng::GameObject* o : controls_) o->hide();
}

void ControlsLeave::on_late_frame() { on_frame(); }

}  // namespace game
