#include "game/scenes/settings_panel.h"

#include <cstddef>
#include <string>

#include "engine/scene/scene.h"
#include "game/menus/SettingsMenu.h"
#include "game/scenes/menu_canvas.h"
#include "game/settings/settings.h"
#include "game/shared/screen_widgets.h"

namespace game::scenes {

namespace {
constexpr float kLabelX = 470.0f;

// A choice: its name and a button that shows the choice and changes it.
struct Choice {
  const char* name;
  const char* label;
  const char* key;
  const char* op;
  eng::Button* SettingsMenu::*field;
};
void choice_row(eng::Scene& scene, eng::GameObject& panel, SettingsMenu& m, const Choice& c, glm::vec2 label_at,
                float label_width, glm::vec2 button_at, float button_width) {
  menu::text(scene, panel, std::string(c.name) + "Label", c.label, label_at, {label_width, 62}, 36).align =
      eng::Text::Align::Left;
  eng::Button& b = menu::button(scene, panel, std::string(c.name) + "Toggle", "", button_at, {button_width, 66}, c.key,
                                menu::kGreyColor);
  b.bind_press(m, c.op);
  m.*c.field = &b;
}

// A volume row: its name, a step down, the bar, a step up and the figure.
void volume_row(eng::Scene& scene, eng::GameObject& panel, SettingsMenu& m, const char* name, const std::string& id,
                float y, const char* keys[2], eng::Slider*& bar, eng::Text*& figure) {
  menu::text(scene, panel, id + "Label", name, {kLabelX, y}, {300, 62}, 36).align = eng::Text::Align::Left;
  menu::button(scene, panel, id + "Down", "-", {700, y}, {90, 68}, keys[0]).bind_press(m, id + "Down");
  // Hangs from the middle, as the menu widgets around it do.
  bar = &add_widget<eng::Slider>(scene, panel, id + "Slider", {0.5f, 0.5f}, {1000 - 960, y - 540}, {440, 30},
                                 menu::kGoldColor);
  bar->min_value = 0.0f;
  bar->max_value = 1.0f;
  menu::button(scene, panel, id + "Up", "+", {1300, y}, {90, 68}, keys[1]).bind_press(m, id + "Up");
  figure = &menu::text(scene, panel, id + "Value", "", {1470, y}, {180, 62}, 36);
}

// A page of its own over the settings (ID + "Panel"): its box, title and note.
eng::GameObject& page(eng::Scene& scene, eng::GameObject& settings, const std::string& id, const char* title,
                      const char* note) {
  eng::GameObject& panel = menu::backdrop(scene, settings, id + "Panel", {960, 540}, {1920, 1080}, menu::kDimColor).object();
  menu::image(scene, panel, id + "Box", {960, 540}, {1240, 780}, menu::kPanelColor);
  menu::text(scene, panel, id + "Title", title, {960, 225}, {900, 80}, 60, menu::kGoldColor);
  menu::text(scene, panel, id + "Note", note, {960, 300}, {1100, 48}, 28);
  return panel;
}
// Its BACK (Esc, the pad's B), and the page hidden until it is opened.
void page_back(eng::Scene& scene, eng::GameObject& panel, SettingsMenu& m, const std::string& id, const char* close) {
  eng::Button& back = menu::button(scene, panel, id + "Back", "BACK", {960, 870}, {300, 76}, "Esc");
  back.bind_press(m, close);
  back.is_back = true;
  panel.hide();
}

// The picture's own panel over the settings: the 3D view's lowest and highest share of
// the screen (it follows the frame time between them), a share held fixed instead, and
// anti-aliasing. Its keys are the settings panel's own, free again while it covers them.
void picture_panel(eng::Scene& scene, eng::GameObject& settings, SettingsMenu& m) {
  eng::GameObject& panel = page(scene, settings, "Picture", "PICTURE",
                                "THE 3D VIEW FOLLOWS THE FRAME TIME BETWEEN ITS LOWEST AND HIGHEST SCALE");
  struct Row {
    const char* id;
    const char* name;
    const char* keys[2];
    eng::Text* SettingsMenu::*value;
  };
  static constexpr Row kRows[] = {
      {"ScaleFloor", "LOWEST SCALE", {"1", "2"}, &SettingsMenu::ScaleFloorValue},
      {"ScaleCeiling", "HIGHEST SCALE", {"3", "4"}, &SettingsMenu::ScaleCeilingValue},
  };
  float y = 365;
  for (const Row& r : kRows) {
    const std::string id = r.id;
    menu::text(scene, panel, id + "Label", r.name, {580, y}, {420, 62}, 36).align = eng::Text::Align::Left;
    menu::button(scene, panel, id + "Down", "-", {930, y}, {90, 68}, r.keys[0]).bind_press(m, id + "Down");
    m.*r.value = &menu::text(scene, panel, id + "Value", "", {1090, y}, {180, 62}, 36);
    menu::button(scene, panel, id + "Up", "+", {1250, y}, {90, 68}, r.keys[1]).bind_press(m, id + "Up");
    y += menu::kThumbRow;
  }
  static constexpr Choice kChoices[] = {
      {"ScaleFixed", "FIXED SCALE", "F", "NextScaleFixed", &SettingsMenu::ScaleFixedButton},
      {"Antialias", "ANTI-ALIASING", "M", "NextAntialias", &SettingsMenu::AntialiasButton},
  };
  for (const Choice& c : kChoices) {
    choice_row(scene, panel, m, c, {580, y}, 420, {1090, y}, 320);
    y += menu::kThumbRow;
  }
  page_back(scene, panel, m, "Picture", "ClosePicture");
  m.PicturePanel = &panel;
}

// Player 2's keys on a panel of their own over the settings: robot B's controls in a
// versus fight. Its keys are the settings panel's own, free again while it covers them.
void player_two_panel(eng::Scene& scene, eng::GameObject& settings, SettingsMenu& m) {
  eng::GameObject& panel = page(scene, settings, "PlayerTwo", "PLAYER 2 KEYS",
                                "ROBOT B IN A VERSUS FIGHT: CHOOSE ONE, THEN PRESS ITS NEW KEY");
  for (std::size_t i = 0; i < std::size(settings::kPlayerTwoControls); ++i) {
    const auto column = static_cast<float>(i % 2), row = static_cast<float>(i / 2);
    eng::Button& b = menu::button(scene, panel, std::string("Key_") + settings::kPlayerTwoControls[i].name, "",
                                  {690 + 540 * column, 395 + menu::kThumbRow * row}, {500, 68}, {}, menu::kGreyColor);
    b.bind_press(m, "ChoosePlayerTwoKey", static_cast<int>(i));
    m.PlayerTwoKeyButtons.push_back(&b);
  }
  m.PlayerTwoMessage = &menu::text(scene, panel, "PlayerTwoMessage", "", {960, 730}, {1100, 50}, 32);
  page_back(scene, panel, m, "PlayerTwo", "ClosePlayerTwoKeys");
  m.PlayerTwoPanel = &panel;
}
}  // namespace

SettingsMenu& settings_panel(eng::Scene& scene, eng::GameObject& canvas) {
  auto& m = scene.create("SettingsManager").add<SettingsMenu>();
  eng::GameObject& panel =
      menu::backdrop(scene, canvas, "SettingsPanel", {960, 540}, {1920, 1080}, menu::kDimColor).object();
  menu::image(scene, panel, "SettingsBox", {960, 540}, {1500, 1040}, menu::kPanelColor);
  menu::text(scene, panel, "SettingsTitle", "SETTINGS", {960, 80}, {900, 80}, 60, menu::kGoldColor);

  const char* music_keys[2] = {"1", "2"};
  const char* effects_keys[2] = {"3", "4"};
  volume_row(scene, panel, m, "MUSIC", "Music", 165, music_keys, m.MusicSlider, m.MusicValue);
  volume_row(scene, panel, m, "EFFECTS", "Effects", 245, effects_keys, m.EffectsSlider, m.EffectsValue);

  // Two columns of choices; the last opens the picture's own panel.
  static constexpr Choice kChoices[] = {
      {"Fullscreen", "FULLSCREEN", "F", "ToggleFullscreen", &SettingsMenu::FullscreenButton},
      {"KeyHints", "KEY BADGES", "B", "ToggleKeyHints", &SettingsMenu::KeyHintsButton},
      {"PowerToggle", "POWER", "P", "TogglePowerToggle", &SettingsMenu::PowerToggleButton},
      {"ReducedMotion", "MOTION", "M", "ToggleReducedMotion", &SettingsMenu::ReducedMotionButton},
      {"Captions", "CAPTIONS", "X", "ToggleCaptions", &SettingsMenu::CaptionsButton},
      {"TextSize", "TEXT SIZE", "T", "NextTextSize", &SettingsMenu::TextSizeButton},
      {"HighContrast", "CONTRAST", "H", "ToggleHighContrast", &SettingsMenu::HighContrastButton},
      {"Picture", "PICTURE", "V", "OpenPicture", &SettingsMenu::PictureButton},
  };
  for (std::size_t i = 0; i < std::size(kChoices); ++i) {
    const float x = i % 2 ? 1000.0f : 300.0f, y = 325.0f + 75.0f * static_cast<float>(i / 2);
    choice_row(scene, panel, m, kChoices[i], {x + 170, y}, 300, {x + 480, y}, 250);
  }

  menu::text(scene, panel, "KeysTitle", "FIGHT KEYS: CHOOSE ONE, THEN PRESS ITS NEW KEY", {960, 628}, {1300, 52}, 32,
             menu::kGoldColor);
  // The key choosers carry no key of their own: their job is to take one.
  for (std::size_t i = 0; i < std::size(settings::kControls); ++i) {
    const auto column = static_cast<float>(i % 4), row = static_cast<float>(i / 4);
    eng::Button& b = menu::button(scene, panel, std::string("Key_") + settings::kControls[i].name, "",
                                  {435 + 350 * column, 700 + 75 * row}, {330, 64}, {}, menu::kGreyColor);
    b.bind_press(m, "ChooseKey", static_cast<int>(i));
    m.KeyButtons.push_back(&b);
  }
  // Player 2's block opens from the grid's last cell.
  const std::size_t last = std::size(settings::kControls);
  menu::button(scene, panel, "PlayerTwoKeys", "PLAYER 2 KEYS",
               {435 + 350 * static_cast<float>(last % 4), 700 + 75 * static_cast<float>(last / 4)}, {330, 64}, "W",
               menu::kGreyColor)
      .bind_press(m, "OpenPlayerTwoKeys");
  m.Message = &menu::text(scene, panel, "SettingsMessage", "", {960, 915}, {1300, 50}, 32);

  menu::button(scene, panel, "ResetSettings", "RESET", {760, 992}, {300, 76}, "R").bind_press(m, "ResetSettings");
  eng::Button& back = menu::button(scene, panel, "SettingsBack", "BACK", {1160, 992}, {300, 76}, "Esc");
  back.bind_press(m, "CloseSettings");
  back.is_back = true;
  picture_panel(scene, panel, m);
  player_two_panel(scene, panel, m);
  panel.hide();
  m.Panel = &panel;
  return m;
}

}  // namespace game::scenes
