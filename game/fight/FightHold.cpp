#include "game/fight/FightHold.h"

#include "engine/engine.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"

namespace game {

namespace {
constexpr const char* kHolder = "FightHold";

// The round is over under these: the fall and the cheer play on beside them.
bool end_card(const eng::GameObject& o) { return o.name() == "WinPanel" || o.name() == "DefeatPanel"; }
}  // namespace

bool fight_covered(const eng::Scene& scene) {
  if (scene.engine().ads().showing() != eng::Ads::Showing::Nothing) return true;
  for (const eng::Widget* w : scene.widgets())
    if (w->blocks_pointer && w->live() && !end_card(w->object())) return true;
  return false;
}

bool FightHold::covered() const { return fight_covered(scene()); }

void FightHold::follow() {
  eng::Clock& c = clock();
  if (covered()) {
    if (c.scale() == 0.0f) return;
    holding_ = true;
    held_scale_ = c.scale();
    c.set_scale(0.0f, kHolder);
    return;
  }
  if (!holding_) return;
  holding_ = false;
  // Someone else set the scale meanwhile (a pause): theirs stands.
  if (c.scale_set_by() == kHolder) c.set_scale(held_scale_, kHolder);
}

}  // namespace game
