// Scene 1, "PlayerSelection": robot A on display, then the three opponents with
// their specifications, their round panels with lock overlays, the purchase panels
// of SW and Mirage, the balance, and the round thumbnail carousel.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "game/assets/robot_rig.h"
#include "game/audio/PressSound.h"
#include "game/menus/SelectionMenu.h"
#include "game/menus/sliderscript.h"
#include "game/scenes/PanelSwitch.h"
#include "game/scenes/builders.h"
#include "game/scenes/menu_backdrop.h"
#include "game/scenes/menu_canvas.h"
#include "game/shared/screen_widgets.h"
#include "game/training/Training.h"

namespace game::scenes {

namespace {

// The selection's showcase of one opponent; its name is the opponents' table's.
struct Showcase {
  const char* specs;
  assets::Robot robot;
  const char* overlay_field;
  std::vector<eng::GameObject*> SelectionMenu::*overlays;
};

// By their index in the selection: the order they are fought in.
const Showcase kShowcases[3] = {
    {"HEIGHT    2.1 M\nWEIGHT    380 KG\nPOWER     62\nSPEED     70\nARMOUR    58\nROUNDS    1 - 3",
     assets::Robot::Optimus, "UOR", &SelectionMenu::UOR},
    {"HEIGHT    1.9 M\nWEIGHT    310 KG\nPOWER     71\nSPEED     88\nARMOUR    52\nROUNDS    4 - 7",
     assets::Robot::SW, "USWR", &SelectionMenu::USWR},
    {"HEIGHT    2.4 M\nWEIGHT    460 KG\nPOWER     90\nSPEED     64\nARMOUR    85\nROUNDS    8 - 10",
     assets::Robot::Mirage, "UMR", &SelectionMenu::UMR},
};

std::string indexed(const char* field, int i) { return std::string(field) + "[" + std::to_string(i) + "]"; }

// Every round against the opponent won: its progress key holds its last round's value.
bool beaten(const eng::Scene& scene, int opponent) {
  int last = 0;
  for (const Round& r : rounds())
    if (r.opponent == static_cast<game::Opponent>(opponent)) last = r.progress_value;
  return scene.engine().prefs().get_int(kShowcases[opponent].overlay_field) >= last;
}

bool campaign_finished(const eng::Scene& scene) {
  for (int i = 0; i < 3; ++i)
    if (!beaten(scene, i)) return false;
  return true;
}

// A finished campaign shows: a crown on every beaten opponent, and on the champion.
void robots(eng::Scene& scene, SelectionMenu& m) {
  const glm::vec3 spot{0.0f, 0.4f, 0.0f};
  m.MyRobot = &assets::display_robot(scene, "MyRobot", nullptr, assets::Robot::A, spot, menu::kFacingCamera);
  if (campaign_finished(scene)) menu::crown(scene, *m.MyRobot);
  m.OppParent = &scene.create("OppParent");
  for (int i = 0; i < 3; ++i) {
    m.OppRobo[i] = &assets::display_robot(scene, indexed("OppRobo", i).c_str(), m.OppParent, kShowcases[i].robot, spot,
                                          menu::kFacingCamera);
    if (beaten(scene, i)) menu::crown(scene, *m.OppRobo[i]);
  }
}

void player_view(eng::Scene& scene, eng::GameObject& canvas, SelectionMenu& m) {
  eng::GameObject& panel = menu::group(scene, canvas, "PlayerPanel");
  menu::text(scene, panel, "PlayerTitle", "YOUR ROBOT", {960, 80}, {800, 90}, 64, menu::kGoldColor);
  if (campaign_finished(scene))
    menu::text(scene, panel, "ChampionMark", "CHAMPION OF THE RING", {960, 160}, {800, 60}, 40, menu::kGoldColor);
  eng::Button& choose = menu::button(scene, panel, "PlayerSelBtn", "CHOOSE OPPONENT", {1660, 1000}, {460, 100}, "Enter");
  choose.bind_press(m, "PlayerSelBtn");
  choose.is_default = true;
  // Home is scene 0 through the same road as a round: an interstitial, then the load.
  eng::Button& home = menu::button(scene, panel, "HomeBtn", "HOME", {170, 1000}, {260, 90}, "Esc");
  home.bind_press(m, "LoadScene", 0);
  home.is_back = true;
  m.PlayerPanel = &panel;

  // The carousel pages through the ten rounds; its thumbnails only show, they start nothing.
  eng::GameObject& strip = menu::group(scene, panel, "RoundCarousel");
  auto& carousel = strip.add<sliderscript>();
  menu::text(scene, strip, "RoundsTitle", "THE ROUNDS", {330, 360}, {560, 70}, 48);
  carousel.levelNo = &menu::text(scene, strip, "levelNo", "Level#1", {330, 440}, {400, 70}, 44, menu::kGoldColor);
  const char* thumbs[] = {"A", "B", "C"};
  eng::Button** slots[] = {&carousel.A, &carousel.B, &carousel.C};
  for (int i = 0; i < 3; ++i)
    *slots[i] = &menu::button(scene, strip, thumbs[i], "", {140.0f + 190.0f * static_cast<float>(i), 560},
                              {170, 100}, {}, menu::kTextColor);
  for (int r = 1; r <= sliderscript::kRounds; ++r) carousel.LevelThumbnails.push_back({"thumb_round_" + std::to_string(r)});
  menu::button(scene, strip, "PreviousThumbBtn", "<", {140, 690}, {120, 90}, "Left").bind_press(carousel, "PreviousDown");
  menu::button(scene, strip, "NextThumbBtn", ">", {520, 690}, {120, 90}, "Right").bind_press(carousel, "NextDown");
}

void opponent_view(eng::Scene& scene, eng::GameObject& canvas, SelectionMenu& m) {
  eng::GameObject& panel = menu::group(scene, canvas, "OppoPanel");
  menu::text(scene, panel, "OppTitle", "CHOOSE YOUR OPPONENT", {960, 80}, {1000, 90}, 64, menu::kGoldColor);
  // The arrows stand either side of the robot on show, clear of its specification card.
  eng::Button& back = menu::button(scene, panel, "Backbtn", "<", {720, 540}, {120, 160}, "Left");
  back.bind_press(m, "BackBtn");
  eng::Button& next = menu::button(scene, panel, "Nextbtn", ">", {1200, 540}, {120, 160}, "Right");
  next.bind_press(m, "NextBtn");
  m.oppBackBtn = &menu::button(scene, panel, "oppBackBtn", "BACK", {170, 1000}, {260, 90}, "Esc");
  m.oppBackBtn->bind_press(m, "OppBackDown");
  m.oppBackBtn->is_back = true;
  eng::Button& fight = menu::button(scene, panel, "SelectOppBtn", "FIGHT", {1660, 1000}, {380, 100}, "Enter");
  fight.bind_press(m, "OppLevelPanelActive");
  fight.is_default = true;
  auto& trainer = scene.create("TrainingLauncher").add<training::TrainingLauncher>();
  eng::Button& training = menu::button(scene, panel, "TrainingBtn", "TRAINING", {1260, 1000}, {340, 100}, "T");
  training.bind_press(trainer, "StartTraining");
  training.ready_when = [&trainer] { return trainer.can_train(); };  // greyed while the opponent is locked
  m.SuccessfullyUnlocked = &menu::text(scene, panel, "SuccessfullyUnlocked", "UNLOCKED", {960, 900}, {600, 80}, 52,
                                       menu::kGoldColor);
  panel.hide();
  m.OppoPanel = &panel;
  m.Backbtn = &back.object();
  m.Nextbtn = &next.object();

  eng::GameObject& specs = menu::group(scene, canvas, "SpecParentPenal");
  for (int i = 0; i < 3; ++i) {
    eng::GameObject& card =
        menu::image(scene, specs, indexed("SpecsPenal", i), {330, 560}, {520, 560}, menu::kPanelColor).object();
    menu::text(scene, card, indexed("SpecName", i), opponents()[static_cast<std::size_t>(i)].name, {330, 340}, {480, 90}, 64, menu::kGoldColor);
    menu::text(scene, card, indexed("SpecText", i), kShowcases[i].specs, {330, 590}, {440, 360}, 36).align =
        eng::Text::Align::Left;
    m.SpecsPenal[i] = &card;
  }
  specs.hide();
  m.SpecParentPenal = &specs;
}

void round_panels(eng::Scene& scene, eng::GameObject& canvas, SelectionMenu& m) {
  // The holder is the panels' veil: what it holds lies on top, the view under it is out of reach.
  eng::GameObject& parent = menu::backdrop(scene, canvas, "LevelsParent", {960, 540}, {1920, 1080}, menu::kDimColor).object();
  eng::Button& back = menu::button(scene, parent, "OPPRoundBackbtn", "BACK", {170, 1000}, {260, 90}, "Backspace");
  back.bind_press(m, "OPPRoundBackbtn");
  back.is_back = true;
  m.LevelsParent = &parent;

  for (int i = 0; i < 3; ++i) {
    const Showcase& opp = kShowcases[i];
    const char* name = opponents()[static_cast<std::size_t>(i)].name;
    // The opponent's rounds, from the round table.
    std::vector<const Round*> own;
    for (const Round& r : rounds())
      if (r.opponent == static_cast<game::Opponent>(i)) own.push_back(&r);
    eng::GameObject& panel = menu::group(scene, parent, indexed("LevelsPanel", i));
    const std::string span =
        std::to_string(round_number(own.front()->scene)) + " - " + std::to_string(round_number(own.back()->scene));
    menu::text(scene, panel, indexed("LevelsTitle", i), std::string(name) + "   ROUNDS " + span, {960, 260},
               {1200, 90}, 64, menu::kGoldColor);
    const int count = static_cast<int>(own.size());
    std::vector<glm::vec2> centres;
    for (int k = 0; k < count; ++k) {
      const int round = round_number(own[static_cast<std::size_t>(k)]->scene);
      const glm::vec2 centre{960.0f + 300.0f * (static_cast<float>(k) - static_cast<float>(count - 1) / 2.0f), 540.0f};
      eng::Button& b = menu::button(scene, panel, "Round" + std::to_string(round), "ROUND " + std::to_string(round),
                                    centre, {260, 200}, std::to_string(k + 1));
      // The very first round goes by the first-run entrance; the rest straight to the ring.
      if (round == 1)
        b.bind_press(m, "loadscencee");
      else
        b.bind_press(m, "LoadScene", own[static_cast<std::size_t>(k)]->scene);
      // The opponent's first round is never locked: Enter and the pad start there.
      b.is_default = k == 0;
      centres.push_back(centre);
    }
    // Overlay k covers round button k + 1: winning a round uncovers the next one.
    // Made after the buttons so they lie over them and take their taps, and a little
    // larger, so the covered round's key badge does not peek out at the corner.
    auto& overlays = m.*opp.overlays;
    for (int k = 0; k + 1 < count; ++k)
      overlays.push_back(&menu::button(scene, panel, indexed(opp.overlay_field, k), "LOCKED",
                                       centres[static_cast<std::size_t>(k) + 1], {280, 220}, {}, menu::kLockColor)
                              .object());
    // Hidden until chosen: a purchase shows its own panel and hides only the other
    // opponent's, so Optimus's must not be there already.
    panel.hide();
    m.LevelsPanel[i] = &panel;
  }
}

// `who` names the panel's objects after their fields ("BuyCoinsObjSW", "SWNotEnoughCashText").
eng::GameObject& purchase_panel(eng::Scene& scene, eng::GameObject& canvas, SelectionMenu& m, game::Opponent opponent,
                                const char* buy_op, eng::Text*& message) {
  const OpponentEntry& o = opponent_entry(opponent);
  const std::string who = o.id;
  const char* name = o.name;
  const int price = o.price;
  eng::GameObject& panel =
      menu::backdrop(scene, canvas, "BuyCoinsObj" + who, {960, 540}, {1920, 1080}, menu::kDimColor).object();
  menu::image(scene, panel, "BuyBox" + who, {960, 560}, {900, 680}, menu::kPanelColor);
  menu::text(scene, panel, "BuyTitle" + who, std::string("UNLOCK ") + name, {960, 290}, {800, 90}, 64);
  menu::text(scene, panel, who + "Price", std::to_string(price) + "$", {960, 390}, {600, 100}, 80, menu::kGoldColor);
  message = &menu::text(scene, panel, who + "NotEnoughCashText", "STATUS : LOCKED", {960, 480}, {800, 70}, 40);
  eng::Button& buy = menu::button(scene, panel, "BuyRobot" + who + "Btn", "BUY", {960, 600}, {360, 100}, "B");
  buy.bind_press(m, buy_op);
  buy.is_default = true;
  menu::button(scene, panel, "WatchVid" + who, video_label("WATCH A VIDEO "), {960, 720}, {560, 100}, "V")
      .bind_press(m, "WatchVidPlayerSelection");
  eng::Button& back = menu::button(scene, panel, "BuyBack" + who, "BACK", {960, 840}, {260, 80}, "Backspace");
  back.bind_press(panel.add<PanelSwitch>(), "Hide");
  back.is_back = true;
  panel.hide();
  return panel;
}
}  // namespace

void build_player_selection(eng::Scene& scene) {
  menu::ring_backdrop(scene);
  auto& m = scene.create("SelectionMenu").add<SelectionMenu>();
  robots(scene, m);

  eng::GameObject& canvas = add_canvas(scene);
  add_press_sound(scene);
  player_view(scene, canvas, m);
  opponent_view(scene, canvas, m);
  m.COINS = &menu::text(scene, canvas, "COINS", "0$", {1760, 60}, {300, 80}, 56, menu::kGoldColor);
  round_panels(scene, canvas, m);
  m.BuyCoinsObjSW = &purchase_panel(scene, canvas, m, game::Opponent::SW, "BuyRobotSWBtn", m.SWNotEnoughCashText);
  m.BuyCoinsObjMirage =
      &purchase_panel(scene, canvas, m, game::Opponent::Mirage, "BuyRobotMirageBtn", m.MirageNotEnoughCashText);
  m.LoadingImage = &menu::loading_picture(scene, canvas, "LoadingImage").object();
}

}  // namespace game::scenes
