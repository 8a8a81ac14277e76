#include "game/scenes/settings_panel.h"

#include <cstddef>
#include <string>

#include "engine/scene/scene.h"
#include "game/menus/SettingsMenu.h"
#include "game/scenes/menu_canvas.h"
#include "game/scenes/screen_widgets.h"
#include "game/settings/settings.h"

namespace game::scenes {

namespace {
constexpr float kLabelX = 470.0f;

// A volume row: its name, a step down, the bar, a step up and the figure.
void volume_row(eng::Scene& scene, eng::GameObject& panel, SettingsMenu& m, const char* name, const std::string& id,
                float y, const char* keys[2], eng::Slider*& bar, eng::Text*& figure) {
  menu::text(scene, panel, id + "Label", name, {kLabelX, y}, {300, 70}, 40).align = eng::Text::Align::Left;
  menu::button(scene, panel, id + "Down", "-", {700, y}, {90, 76}, keys[0]).bind_press(m, id + "Down");
  // Hangs from the middle, as the menu widgets around it do.
  bar = &add_widget<eng::Slider>(scene, panel, id + "Slider", {0.5f, 0.5f}, {1000 - 960, y - 540}, {440, 30},
                                 menu::kGoldColor);
  bar->min_value = 0.0f;
  bar->max_value = 1.0f;
  menu::button(scene, panel, id + "Up", "+", {1300, y}, {90, 76}, keys[1]).bind_press(m, id + "Up");
  figure = &menu::text(scene, panel, id + "Value", "", {1470, y}, {180, 70}, 40);
}
}  // namespace

SettingsMenu& settings_panel(eng::Scene& scene, eng::GameObject& canvas) {
  auto& m = scene.create("SettingsManager").add<SettingsMenu>();
  eng::GameObject& panel =
      menu::backdrop(scene, canvas, "SettingsPanel", {960, 540}, {1920, 1080}, menu::kDimColor).object();
  menu::image(scene, panel, "SettingsBox", {960, 540}, {1500, 1000}, menu::kPanelColor);
  menu::text(scene, panel, "SettingsTitle", "SETTINGS", {960, 100}, {900, 90}, 64, menu::kGoldColor);

  const char* music_keys[2] = {"1", "2"};
  const char* effects_keys[2] = {"3", "4"};
  volume_row(scene, panel, m, "MUSIC", "Music", 200, music_keys, m.MusicSlider, m.MusicValue);
  volume_row(scene, panel, m, "EFFECTS", "Effects", 285, effects_keys, m.EffectsSlider, m.EffectsValue);

  menu::text(scene, panel, "FullscreenLabel", "FULLSCREEN", {kLabelX, 370}, {300, 70}, 40).align =
      eng::Text::Align::Left;
  m.FullscreenButton = &menu::button(scene, panel, "FullscreenToggle", "", {760, 370}, {220, 76}, "F", menu::kGreyColor);
  m.FullscreenButton->bind_press(m, "ToggleFullscreen");
  menu::text(scene, panel, "KeyHintsLabel", "KEY BADGES", {1120, 370}, {300, 70}, 40).align = eng::Text::Align::Left;
  m.KeyHintsButton = &menu::button(scene, panel, "KeyHintsToggle", "", {1420, 370}, {220, 76}, "B", menu::kGreyColor);
  m.KeyHintsButton->bind_press(m, "ToggleKeyHints");

  menu::text(scene, panel, "KeysTitle", "FIGHT KEYS: CHOOSE ONE, THEN PRESS ITS NEW KEY", {960, 450}, {1300, 60}, 36,
             menu::kGoldColor);
  // The key choosers carry no key of their own: their job is to take one.
  for (std::size_t i = 0; i < std::size(settings::kControls); ++i) {
    const auto column = static_cast<float>(i % 3), row = static_cast<float>(i / 3);
    eng::Button& b = menu::button(scene, panel, std::string("Key_") + settings::kControls[i].name, "",
                                  {560 + 400 * column, 530 + 85 * row}, {380, 74}, {}, menu::kGreyColor);
    b.bind_press(m, "ChooseKey", static_cast<int>(i));
    m.KeyButtons.push_back(&b);
  }
  m.Message = &menu::text(scene, panel, "SettingsMessage", "", {960, 870}, {1300, 56}, 36);

  menu::button(scene, panel, "ResetSettings", "RESET", {760, 960}, {300, 90}, "R").bind_press(m, "ResetSettings");
  eng::Button& back = menu::button(scene, panel, "SettingsBack", "BACK", {1160, 960}, {300, 90}, "Esc");
  back.bind_press(m, "CloseSettings");
  back.is_back = true;
  panel.hide();
  m.Panel = &panel;
  return m;
}

}  // namespace game::scenes
