/*
 * Maps the names "Show" and "Hide" to methods that switch the component's own object.
 */
#include "game/scenes/panel_switch.h"

#include "engine/scene/game_object.h"

namespace game::scenes {

const eng::OperationTable& PanelSwitch::operations() const {
  // Built on the first call and shared by all instances, so the returned reference stays valid.
  static const eng::OperationTable table{
      eng::op("Show", &PanelSwitch::Show),
      eng::op("Hide", &PanelSwitch::Hide),
  };
  return table;
}

void PanelSwitch::Show() { object().show(); }
void PanelSwitch::Hide() { object().hide(); }

}  // namespace game::scenes
