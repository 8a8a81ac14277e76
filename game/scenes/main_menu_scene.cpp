// Scene 0: the main menu over robot A posing in the ring light, with the quit
// confirmation, the versus panel and, on the first visit, the consent panel over
// everything.
#include "engine/scene/scene.h"
#include "game/assets/robot_rig.h"
#include "game/menus/ApplicationManager.h"
#include "game/menus/MainMenuManagerScript.h"
#include "game/menus/MainscreenManager.h"
#include "game/menus/SettingsMenu.h"
#include "game/scenes/builders.h"
#include "game/scenes/menu_backdrop.h"
#include "game/scenes/menu_canvas.h"
#include "game/scenes/settings_panel.h"
#include "game/scenes/versus_panel.h"
#include "game/versus/VersusSetup.h"
#include "game/shared/screen_widgets.h"

namespace game::scenes {

namespace {
constexpr const char* kRateAddress = "https://ringbots.example/rate";

constexpr const char* kConsentWords =
    "RingBots stays free thanks to short ads from its own house advertiser.\n"
    "With your consent, the ads you see may be chosen to suit you.\n"
    "Tick the box and press OK to go on.";

void quit_confirmation(eng::Scene& scene, eng::GameObject& canvas, MainMenuManagerScript& menu) {
  // A veil over the whole menu: while the question is open nothing else takes a press.
  eng::GameObject& panel = menu::backdrop(scene, canvas, "YesNoPanel", {960, 540}, {1920, 1080}, menu::kDimColor).object();
  menu::image(scene, panel, "YesNoBox", {960, 560}, {820, 420}, menu::kPanelColor);
  menu::text(scene, panel, "YesNoText", "LEAVE THE RING?", {960, 470}, {760, 100}, 60);
  eng::Button& yes = menu::button(scene, panel, "YesButton", "YES", {800, 640}, {260, 100}, "Enter");
  yes.bind_press(yes.object().add<ApplicationManager>(), "Quit");
  yes.is_default = true;
  eng::Button& no = menu::button(scene, panel, "NoButton", "NO", {1120, 640}, {260, 100}, "Esc");
  no.bind_press(menu, "No");
  no.is_back = true;
  panel.hide();
  menu.YesNoPanel = &panel;
}

void consent_panel(eng::Scene& scene, eng::GameObject& canvas, MainscreenManager& consent) {
  eng::GameObject& panel = menu::backdrop(scene, canvas, "Panel", {960, 540}, {1920, 1080}, menu::kDimColor).object();
  menu::image(scene, panel, "ConsentBox", {960, 540}, {1200, 700}, menu::kPanelColor);
  menu::text(scene, panel, "ConsentTitle", "BEFORE THE FIRST BELL", {960, 280}, {1100, 100}, 64, menu::kGoldColor);
  menu::text(scene, panel, "ConsentText", kConsentWords, {960, 430}, {1100, 200}, 34);

  eng::Button& box = menu::button(scene, panel, "TickBox", "", {560, 620}, {80, 80}, "Space", menu::kTextColor);
  box.bind_press(consent, "Iaccept");
  eng::GameObject& tick =
      // Low in the box, under the key badge in its top corner.
      menu::image(scene, box.object(), "Icepttick", {560, 630}, {50, 50}, menu::kGreenColor, "tick").object();
  eng::Text& line_text = menu::text(scene, panel, "IAcept", "I ACCEPT PERSONALISED ADS", {900, 620}, {560, 80}, 40);
  eng::GameObject& line = line_text.object();
  // The line ticks the box too: the box alone is small for a thumb.
  box.tap_label = &line_text;
  // Ticking shows the usable OK without hiding the greyed one, so the usable one is
  // made last: it lies on top and takes the press.
  eng::Button& grey = menu::button(scene, panel, "okgraybtn", "OK", {960, 790}, {300, 100}, {}, menu::kGreyColor);
  eng::Button& green = menu::button(scene, panel, "okgreenbtn", "OK", {960, 790}, {300, 100}, "Enter", menu::kGreenColor);
  green.bind_press(consent, "okbttn");
  green.is_default = true;

  // The box starts unticked: no tick, and the greyed OK where the usable one goes.
  consent.once = false;
  tick.hide();
  green.object().hide();
  consent.Panel = &panel;
  consent.IAcept = &line;
  consent.Icepttick = &tick;
  consent.okgreenbtn = &green.object();
  consent.okgraybtn = &grey.object();
}
}  // namespace

// The menu's column of buttons, a thumb's row apart.
constexpr float kFirstButton = 460.0f;
constexpr float kButtonStep = menu::kThumbRow;

void build_main_menu(eng::Scene& scene) {
  menu::ring_backdrop(scene);
  assets::display_robot(scene, "RobotA", nullptr, assets::Robot::A, {0.0f, 0.4f, 0.0f}, menu::kFacingCamera);

  auto& menu_script = scene.create("MenuManager").add<MainMenuManagerScript>();
  auto& consent = scene.create("ConsentManager").add<MainscreenManager>();

  eng::GameObject& canvas = add_canvas(scene);
  // Title and subtitle sit above the robot on show, clear of its head.
  menu::text(scene, canvas, "Title", "RINGBOTS", {960, 140}, {1200, 180}, 150, menu::kGoldColor);
  menu::text(scene, canvas, "Subtitle", "ROBOT BOXING", {960, 256}, {800, 60}, 44);
  eng::Button& play = menu::button(scene, canvas, "PlayButton", "PLAY", {1560, kFirstButton}, {440, 96}, "P");
  play.bind_press(menu_script, "SelectPlayerScene");
  play.is_default = true;
  eng::Button& versus = menu::button(scene, canvas, "VersusButton", "VERSUS", {1560, kFirstButton + kButtonStep}, {440, 96}, "V");
  menu::button(scene, canvas, "RateButton", "RATE US", {1560, kFirstButton + 2 * kButtonStep}, {440, 96}, "R")
      .bind_press(menu_script, "RateUs", std::string(kRateAddress));
  eng::Button& settings = menu::button(scene, canvas, "SettingsButton", "SETTINGS", {1560, kFirstButton + 3 * kButtonStep}, {440, 96}, "S");
  eng::Button& quit = menu::button(scene, canvas, "QuitButton", "QUIT", {1560, kFirstButton + 4 * kButtonStep}, {440, 96}, "Q");
  quit.bind_press(menu_script, "YesNoFunc");
  menu_script.QuitButton = &quit.object();

  quit_confirmation(scene, canvas, menu_script);
  versus.bind_press(versus_panel(scene, canvas), "OpenVersus");
  settings.bind_press(settings_panel(scene, canvas), "OpenSettings");
  consent_panel(scene, canvas, consent);
  menu_script.loadingImage = &menu::loading_picture(scene, canvas, "loadingImage");
}

}  // namespace game::scenes
