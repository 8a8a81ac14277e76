#include "game/menus/MainscreenManager.h"

#include "engine/engine.h"
#include "game/save/progress_keys.h"
#include "game/shared/fields.h"

namespace game {

const eng::OperationTable& MainscreenManager::operations() const {
  static const eng::OperationTable table{
      eng::op("Iaccept", &MainscreenManager::Iaccept),
      eng::op("okbttn", &MainscreenManager::okbttn),
  };
  return table;
}

void MainscreenManager::on_start() {
  set_shown(*this, Panel, prefs().get_int(keys::Once) == 0, "Panel");
}

// Ticking leaves the greyed OK alone: once shown by an untick it stays under the green one.
void MainscreenManager::Iaccept() {
  once = !once;
  set_shown(*this, Icepttick, once, "Icepttick");
  set_shown(*this, IAcept, true, "IAcept");
  set_shown(*this, okgreenbtn, once, "okgreenbtn");
  if (!once) set_shown(*this, okgraybtn, true, "okgraybtn");
}

// A consent the player gave the service earlier is kept as it is.
void MainscreenManager::okbttn() {
  eng::Ads& ads = engine().ads();
  if (!ads.consent_set()) ads.set_consent(true);
  prefs().set_int(keys::Once, 1);
  set_shown(*this, Panel, false, "Panel");
}

}  // namespace game
