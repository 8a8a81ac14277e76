/*
 * Lays out a hidden menu page where two players choose an opponent robot, an arena and a round
 * count. One manager component receives every button press by operation name, and gets pointers to
 * the widgets whose words change. Those widgets start with empty text, so nothing here shows a
 * current choice. The page is hidden once it is fully built.
 */
#include "game/scenes/versus_panel.h"

#include <string>

#include "engine/scene/scene.h"
#include "game/scenes/menu_canvas.h"
#include "game/versus/VersusSetup.h"

namespace game::scenes {

namespace {
// Positions are centres: a label 300 wide at 560 spans 410 to 710, so left-aligned words start at
// 410.
constexpr float kLabelX = 560.0f;
constexpr float kValueX = 1060.0f;
constexpr float kValueWidth = 400.0f;
// The rows of buttons, a thumb's row apart.
constexpr float kFirstRow = 460.0f;
constexpr float kRowStep = menu::kThumbRow;

eng::Text& label(eng::Scene& scene, eng::GameObject& panel, const std::string& id, const char* words, float y) {
  eng::Text& t = menu::text(scene, panel, id + "Label", words, {kLabelX, y}, {300, 62}, 38);
  t.align = eng::Text::Align::Left;
  return t;
}

// A choice stepped through with - and +, the choice between them.
eng::Text& stepper(eng::Scene& scene, eng::GameObject& panel, versus::VersusSetup& setup, const std::string& id,
                   float y, const char* down_key, const char* up_key) {
  // The id names both the widget and the operation: "VersusRobot" gives "VersusRobotDown", so
  // renaming a row means renaming the manager's operations too. The button's centre is 1060 - 200
  // - 70 = 790, leaving 25 between its right edge at 835 and the value's left edge at 860.
  menu::button(scene, panel, id + "Down", "-", {kValueX - kValueWidth / 2 - 70, y}, {90, 76}, down_key)
      .bind_press(setup, id + "Down");
  eng::Text& value = menu::text(scene, panel, id + "Value", "", {kValueX, y}, {kValueWidth, 62}, 38, menu::kGoldColor);
  menu::button(scene, panel, id + "Up", "+", {kValueX + kValueWidth / 2 + 70, y}, {90, 76}, up_key)
      .bind_press(setup, id + "Up");
  return value;
}
}  // namespace

versus::VersusSetup& versus_panel(eng::Scene& scene, eng::GameObject& canvas) {
  auto& setup = scene.create("VersusSetup").add<versus::VersusSetup>();
  eng::GameObject& panel =
      menu::backdrop(scene, canvas, "VersusPanel", {960, 540}, {1920, 1080}, menu::kDimColor).object();
  // Built straight after the backdrop and before the rows, as later widgets cover earlier ones.
  menu::image(scene, panel, "VersusBox", {960, 540}, {1240, 840}, menu::kPanelColor);
  menu::text(scene, panel, "VersusTitle", "VERSUS", {960, 200}, {900, 100}, 80, menu::kGoldColor);
  menu::text(scene, panel, "VersusNote", "TWO PLAYERS, ONE MACHINE", {960, 270}, {900, 48}, 30);

  label(scene, panel, "VersusPlayerOne", "PLAYER 1", 345);
  // Player 1's robot is fixed, so this row has no stepper and hands the manager no pointer.
  menu::text(scene, panel, "VersusPlayerOneValue", "ROBO A", {kValueX, 345}, {kValueWidth, 62}, 38);
  label(scene, panel, "VersusRobot", "PLAYER 2", kFirstRow);
  setup.RobotText = &stepper(scene, panel, setup, "VersusRobot", kFirstRow, "1", "2");
  label(scene, panel, "VersusArena", "ARENA", kFirstRow + kRowStep);
  setup.ArenaText = &stepper(scene, panel, setup, "VersusArena", kFirstRow + kRowStep, "3", "4");
  label(scene, panel, "VersusRounds", "ROUNDS", kFirstRow + 2 * kRowStep);
  eng::Button& rounds = menu::button(scene, panel, "VersusBestOf", "", {kValueX, kFirstRow + 2 * kRowStep},
                                     {kValueWidth, 76}, "B", menu::kGreyColor);
  rounds.bind_press(setup, "VersusBestOf");
  setup.BestOf = &rounds;

  eng::Button& back = menu::button(scene, panel, "VersusBack", "BACK", {790, 860}, {300, 100}, "Esc", menu::kGreyColor);
  back.bind_press(setup, "CloseVersus");
  back.is_back = true;
  eng::Button& fight = menu::button(scene, panel, "VersusFight", "FIGHT!", {1130, 860}, {300, 100}, "Enter");
  fight.bind_press(setup, "StartVersus");
  fight.is_default = true;

  setup.Panel = &panel;
  panel.hide();
  return setup;
}

}  // namespace game::scenes
