#include "game/scenes/fight_canvas.h"

#include <string>
#include <string_view>

#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "game/audio/PressSound.h"
#include "game/fight/scriptManager.h"
#include "game/menus/LevelManager.h"
#include "game/scenes/captions_strip.h"
#include "game/menus/SettingsMenu.h"
#include "game/replay/ReplayControls.h"
#include "game/scenes/MoveShopBoard.h"
#include "game/scenes/PanelSwitch.h"
#include "game/scenes/settings_panel.h"
#include "game/shared/screen_widgets.h"
#include "game/show/FightBanner.h"

namespace game::scenes {

namespace {

// Where a widget sits: a point of the canvas (0,0 top left, 1,1 bottom right), an
// offset from it in reference pixels, and its size.
struct Place {
  glm::vec2 anchor;
  glm::vec2 offset;
  glm::vec2 size;
};
constexpr glm::vec2 kTopLeft{0.0f, 0.0f}, kTop{0.5f, 0.0f}, kTopRight{1.0f, 0.0f};
constexpr glm::vec2 kCenter{0.5f, 0.5f}, kBottomLeft{0.0f, 1.0f}, kBottomRight{1.0f, 1.0f};

constexpr glm::vec4 kAttack{0.92f, 0.36f, 0.2f, 0.9f};
constexpr glm::vec4 kPower{0.98f, 0.78f, 0.15f, 0.9f};
constexpr glm::vec4 kSpecial{0.62f, 0.3f, 0.9f, 0.9f};
constexpr glm::vec4 kStep{0.2f, 0.5f, 0.95f, 0.85f};
constexpr glm::vec4 kMenu{0.95f, 0.95f, 0.97f, 0.95f};
constexpr glm::vec4 kPanel{0.05f, 0.07f, 0.14f, 0.92f};
constexpr glm::vec4 kVeil{0.0f, 0.0f, 0.0f, 0.45f};
// The end of a round leaves the ring in sight: the fall and the cheer are the show.
constexpr glm::vec4 kClearVeil{0.0f, 0.0f, 0.0f, 0.12f};
Place on_card(float y, glm::vec2 size) { return {kCenter, {kCardX, y}, size}; }
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.85f, 0.3f, 1.0f};

// One row per fight control: its object, label and key, where it sits, and what
// it runs. `field` is the round controller's field that holds it; `on_steps` binds
// it to robot A's step handler rather than the round controller.
struct Control {
  const char* name;
  const char* label;
  const char* key;
  Place at;
  glm::vec4 color;
  const char* press = nullptr;
  const char* release = nullptr;
  eng::Button* scriptManager::*field = nullptr;
  bool on_steps = false;
};

// The health bars from the screen's edges towards the middle, leaving the round's
// label ("R10" the widest) room on both sides.
constexpr glm::vec2 kBarSize{700.0f, 44.0f};
constexpr float kBarX = 140.0f + kBarSize.x / 2.0f;

// Columns and rows of the attack block, from the bottom right corner. Each face is as
// big as its label needs to read at 14 CSS px on a phone.
constexpr float kCol1 = -100.0f, kCol2 = -282.0f, kCol3 = -458.0f;
constexpr float kRow1 = -100.0f, kRow2 = -282.0f, kRow3 = -458.0f;
// The steps are wide, FORWARD being the fight's longest label, and stand one over the
// other at the screen's edge, clear of robot A beside them.
constexpr glm::vec2 kStepSize{256.0f, 150.0f};
constexpr float kStepX = 143.0f;

const Control kControls[] = {
    {"Retreat", "BACK", "A", {kBottomLeft, {kStepX, -90.0f}, kStepSize}, kStep, "OnRetreatPressed", "OnRetreatUp",
     &scriptManager::Retreat, true},
    {"Proceed", "FORWARD", "D", {kBottomLeft, {kStepX, -258.0f}, kStepSize}, kStep, "OnProceedPressed", "OnProceedUp",
     &scriptManager::Proceed, true},
    // Two controls this game keeps hidden.
    {"Cam_Rot_Button", "CAM", "", {kBottomLeft, {100.0f, kRow2}, {120.0f, 120.0f}}, kMenu, nullptr, nullptr,
     &scriptManager::Cam_Rot_Button},
    {"Defend", "BLOCK", "", {kBottomLeft, {280.0f, kRow2}, {120.0f, 120.0f}}, kStep, nullptr, nullptr,
     &scriptManager::Defend},
    {"R_punch", "PUNCH", "J", {kBottomRight, {kCol1, kRow1}, {176.0f, 176.0f}}, kAttack, "OnRightPunch",
     "OnRightPunchUp", &scriptManager::R_Punch_A},
    {"Kick", "KICK", "K", {kBottomRight, {kCol2, kRow1}, {166.0f, 166.0f}}, kAttack, "KickDown", "KickUp",
     &scriptManager::Kick},
    {"JabCross", "JAB CROSS", "U", {kBottomRight, {kCol3, kRow1}, {166.0f, 166.0f}}, kAttack, "JabCrossDown",
     "JabCrossUp", &scriptManager::JabCross},
    // The power button turns the punch and the kick into their power moves while held.
    {"Combo", "POWER", "Shift", {kBottomRight, {kCol1, kRow2}, {170.0f, 170.0f}}, kPower, "PowerButtonDown",
     "PowerButtonUp", &scriptManager::Combo},
    {"SurpriseUpperCut", "UPPER\nCUT", "Y", {kBottomRight, {kCol2, kRow2}, {166.0f, 166.0f}}, kAttack,
     "OnSuperCutPunch_ADown", "OnSuperCutPunch_AUp"},
    {"LegSweep", "LEG SWEEP", "O", {kBottomRight, {kCol3, kRow2}, {166.0f, 166.0f}}, kSpecial, "LegSweepDown",
     "LegSweepUp", &scriptManager::LegSweep},
    {"btn", "CAR", "C", {kBottomRight, {kCol1, kRow3}, {140.0f, 140.0f}}, kSpecial, "Robottocarattack"},
    {"flipKick", "FLIP KICK", "I", {kBottomRight, {kCol2, kRow3}, {160.0f, 160.0f}}, kSpecial, "flipKickDown",
     "flipKickUp", &scriptManager::flipKick},
    {"superKick", "LAST KICK!", "L", {kBottomRight, {-380.0f, -600.0f}, {300.0f, 110.0f}}, kGold, "SuperKickDown",
     nullptr, &scriptManager::superKick},
};

template <class W>
W& place(eng::Scene& scene, eng::GameObject& parent, const char* name, const Place& p, glm::vec4 color) {
  return add_widget<W>(scene, parent, name, p.anchor, p.offset, p.size, color);
}

Place centered(glm::vec2 offset, glm::vec2 size) { return {kCenter, offset, size}; }

class Screen {
 public:
  Screen(eng::Scene& scene, eng::GameObject& canvas) : scene_(scene), canvas_(canvas) {}

  eng::Button& button(eng::GameObject* parent, const char* name, const char* label, const char* key, const Place& p,
                      glm::vec4 color) {
    auto& b = place<eng::Button>(scene_, parent ? *parent : canvas_, name, p, color);
    b.label = label;
    b.key_hint = key;
    b.image = {std::string(name)};
    return b;
  }
  eng::Text& text(eng::GameObject* parent, const char* name, std::string content, const Place& p, float font,
                  eng::Text::Align align = eng::Text::Align::Center, glm::vec4 color = kWhite) {
    auto& t = place<eng::Text>(scene_, parent ? *parent : canvas_, name, p, color);
    t.text = std::move(content);
    t.font_size = font;
    t.align = align;
    return t;
  }
  eng::Slider& bar(const char* name, const Place& p, glm::vec4 color) {
    auto& s = place<eng::Slider>(scene_, canvas_, name, p, color);
    s.min_value = 0.0f;
    s.max_value = 100.0f;
    s.value = 100.0f;
    return s;
  }
  /// A panel: a veil over the whole screen holding the panel's box, hidden or shown.
  /// While it is open the veil keeps every press from the fight controls under it;
  /// the panel's own widgets come after it, on top.
  eng::GameObject& panel(const char* name, const Place& p, bool shown, glm::vec4 veil_color = kVeil) {
    auto& veil = place<eng::Image>(scene_, canvas_, name, centered({0.0f, 0.0f}, eng::Canvas::reference), veil_color);
    veil.blocks_pointer = true;
    veil.fill = true;
    auto& box = place<eng::Image>(scene_, veil.object(), (std::string(name) + "Box").c_str(), p, kPanel);
    box.picture = {std::string(name)};
    veil.object().set_shown(shown);
    return veil.object();
  }

 private:
  eng::Scene& scene_;
  eng::GameObject& canvas_;
};

void bind(eng::Button& b, eng::Component& target, const char* press, const char* release = nullptr) {
  b.bind_press(target, press);
  if (release) b.bind_release(target, release);
  // Robot A's attacks look "not ready" while their gate would refuse the press.
  if (dynamic_cast<scriptManager*>(&target))
    b.ready_when = [op = std::string(press)] { return scriptManager::press_taken(op); };
}

// WATCH REPLAY on a card, between its title and its column of buttons; drawn not
// ready while no finished tape of this round is there.
void watch_replay_button(Screen& ui, eng::GameObject& panel, const char* name, replay::RoundReplay* replay) {
  if (!replay) return;
  auto& b = ui.button(&panel, name, "WATCH REPLAY", "W", on_card(kCardRows[0], kCardButton), kStep);
  b.bind_press(*replay, "WatchReplay");
  b.ready_when = [replay] { return replay->can_watch(); };
}

}  // namespace

void build_fight_canvas(eng::Scene& scene, const FightCanvasTargets& t) {
  scriptManager& sm = *t.round;
  LevelManager& lm = *t.navigation;
  eng::GameObject& canvas = add_canvas(scene);
  Screen ui(scene, canvas);
  add_press_sound(scene);

  // Top: both health bars, the round and the cash, the pause control.
  sm.A_Health_slider =
      &ui.bar("A_Health_slider", {kTopLeft, {kBarX, 70.0f}, kBarSize}, {0.2f, 0.85f, 0.3f, 1.0f});
  sm.B_Health_slider =
      &ui.bar("B_Health_slider", {kTopRight, {-kBarX, 70.0f}, kBarSize}, {0.92f, 0.25f, 0.2f, 1.0f});
  // In high contrast the bars say whose they are and differ in pattern, not only in colour.
  sm.A_Health_slider->label = "ROBO A";
  sm.B_Health_slider->label = t.opponent;
  sm.B_Health_slider->hatched = true;
  ui.text(nullptr, "PlayerName", "ROBO A", {kTopLeft, {340.0f, 122.0f}, {400.0f, 44.0f}}, 34.0f,
          eng::Text::Align::Left);
  ui.text(nullptr, "OpponentName", t.opponent, {kTopRight, {-340.0f, 122.0f}, {400.0f, 44.0f}}, 34.0f,
          eng::Text::Align::Right);
  lm.LevelNo =
      &ui.text(nullptr, "LevelNo", "", {kTop, {0.0f, 70.0f}, {180.0f, 70.0f}}, 56.0f, eng::Text::Align::Center, kGold);
  // The balance reads as cash: a caption before the plain number.
  ui.text(nullptr, "CashCaption", "CASH", {kTop, {-70.0f, 135.0f}, {120.0f, 44.0f}}, 26.0f, eng::Text::Align::Right,
          {0.85f, 0.8f, 0.6f, 1.0f});
  ui.text(nullptr, "COINStxt", "0$", {kTop, {140.0f, 135.0f}, {260.0f, 44.0f}}, 36.0f, eng::Text::Align::Left, kGold);
  sm.pauseTexture = {"pause"};
  sm.PauseButton = &ui.button(nullptr, "PauseButton", "II", "Esc", {kTop, {0.0f, 215.0f}, {100.0f, 100.0f}}, kMenu);
  sm.PauseButton->is_pause = true;
  // The bell is a fight control like the others: under the panels and the loading cover.
  bind(ui.button(nullptr, "Bell", "BELL", "G", {kTopRight, {-160.0f, 215.0f}, {200.0f, 90.0f}}, kGold), sm,
       "RingTheBell");

  // The fight's controls keep to the screen's bottom corners, clear of the middle
  // where the camera keeps the robots: the steps under the left thumb, the attacks
  // in a block under the right one, the thumb's main buttons nearest the corner.
  for (const Control& c : kControls) {
    eng::Button& b = ui.button(nullptr, c.name, c.label, c.key, c.at, c.color);
    if (c.field) sm.*c.field = &b;
    eng::Component* target = c.on_steps ? t.steps : &sm;
    if (c.press && target) bind(b, *target, c.press, c.release);
    if (std::string_view(c.name) == "btn") sm.btn = &b.object();
  }
  // POWER held, or as the player's toggle latched from its tap to the next punch or kick.
  if (sm.Combo) sm.Combo->latched_when = [] { return static_cast<bool>(scriptManager::isPowerCombo); };

  // Across the fight: "ROUND N", "FIGHT!", "K.O."; under the panels, over the controls;
  // below the pause control and above the robots' heads.
  auto& banner = ui.text(nullptr, "FightBanner", "", {kCenter, {0.0f, -165.0f}, {1400.0f, 260.0f}}, 150.0f,
                         eng::Text::Align::Center, kGold);
  auto& banner_show = scene.create("FightBannerShow").add<FightBanner>();
  banner_show.Banner = &banner;

  // What the ring says, written: low between the steps and the attacks, on the mat in
  // front of the robots, under the panels.
  add_captions(scene, canvas, {765.0f, 1000.0f}, {600.0f, 130.0f});

  // The end of a round: a card beside the robots, still keeping every press outside it
  // from the fight's controls.
  eng::GameObject& win = ui.panel("WinPanel", on_card(0.0f, kCardSize), false, kClearVeil);
  ui.text(&win, "WinTitle", "YOU WIN!", on_card(-300.0f, {kCardWords, 110.0f}), 84.0f, eng::Text::Align::Center, kGold);
  bind(ui.button(&win, "WinReplay", "REPLAY", "R", on_card(kCardRows[1], kCardButton), kMenu), lm, "replay");
  auto& next = ui.button(&win, "WinNext", "NEXT ROUND", "Enter", on_card(kCardRows[2], kCardButton), kPower);
  bind(next, lm, "nextLevel");
  next.is_default = true;
  auto& win_home = ui.button(&win, "WinHome", "HOME", "H", on_card(kCardRows[3], kCardButton), kMenu);
  bind(win_home, lm, "HomeMenuLevel");
  win_home.is_back = true;
  watch_replay_button(ui, win, "WinWatchReplay", t.replay);
  sm.WinPanel = &win;

  eng::GameObject& defeat = ui.panel("DefeatPanel", on_card(0.0f, kCardSize), false, kClearVeil);
  ui.text(&defeat, "DefeatTitle", "YOU LOSE", on_card(-300.0f, {kCardWords, 110.0f}), 84.0f, eng::Text::Align::Center,
          {0.95f, 0.3f, 0.25f, 1.0f});
  auto& again = ui.button(&defeat, "DefeatReplay", "REPLAY", "Enter", on_card(kCardRows[1], kCardButton), kPower);
  bind(again, lm, "replay");
  again.is_default = true;
  bind(ui.button(&defeat, "DefeatPrevious", "PREVIOUS ROUND", "P", on_card(kCardRows[2], kCardButton), kMenu), lm,
       "previousLevel");
  auto& defeat_home = ui.button(&defeat, "DefeatHome", "HOME", "H", on_card(kCardRows[3], kCardButton), kMenu);
  bind(defeat_home, lm, "HomeMenuLevel");
  defeat_home.is_back = true;
  watch_replay_button(ui, defeat, "DefeatWatchReplay", t.replay);
  sm.DefeatPanel = &defeat;

  // The pause panel holds the move shop: each charge, what the next press buys of it
  // and for how much, and a receipt line of the last press. Under the top bar's cash.
  eng::GameObject& pause = ui.panel("PausePanel", centered({0.0f, 0.0f}, {1000.0f, 740.0f}), false);
  auto& pause_switch = pause.add<PanelSwitch>();
  auto& shop = pause.add<MoveShopBoard>();
  bind(*sm.PauseButton, sm, "Pause");
  bind(*sm.PauseButton, pause_switch, "Show");
  bind(*sm.PauseButton, shop, "ShowOffers");
  ui.text(&pause, "PauseTitle", "PAUSED", centered({0.0f, -300.0f}, {800.0f, 100.0f}), 80.0f);
  const char* charges[] = {"FlipKickTxt", "LegSweepTxt", "SuperPunchTxt", "SuperKickTxt"};
  for (int i = 0; i < 4; ++i) {
    const float y = -200.0f + 56.0f * static_cast<float>(i);
    ui.text(&pause, charges[i], "", centered({-175.0f, y}, {550.0f, 50.0f}), 38.0f, eng::Text::Align::Left);
    shop.Prices.push_back(&ui.text(&pause, (std::string(charges[i]) + "Price").c_str(), "",
                                   centered({270.0f, y}, {360.0f, 50.0f}), 34.0f, eng::Text::Align::Right, kGold));
  }
  // Room for three lines of the receipt at a phone's least text size. The round
  // controller's own cash line stays blank (the receipt says the balance): it takes
  // no row of its own, on the title's.
  shop.Receipt = &ui.text(&pause, "ShopReceipt", "", centered({0.0f, 90.0f}, {940.0f, 150.0f}), 34.0f);
  ui.text(&pause, "coins Text", "", centered({-340.0f, -300.0f}, {240.0f, 48.0f}), 32.0f, eng::Text::Align::Center,
          kGold);
  auto& resume =
      ui.button(&pause, "ResumeButton", "RESUME", "Esc", centered({-360.0f, 295.0f}, {220.0f, 110.0f}), kPower);
  bind(resume, sm, "Resume");
  bind(resume, pause_switch, "Hide");
  // Enter goes back to the fight, and so does the pad's B: backing out of a pause is resuming.
  resume.is_default = true;
  resume.is_back = true;
  auto& buy_moves = ui.button(&pause, "MoveShop", "MOVE SHOP", "M", centered({-120.0f, 295.0f}, {220.0f, 110.0f}), kSpecial);
  buy_moves.bind_press(shop, "BeforePurchase");
  bind(buy_moves, sm, "BuyPenalties");
  buy_moves.bind_press(shop, "AfterPurchase");
  bind(ui.button(&pause, "PauseHome", "HOME", "H", centered({120.0f, 295.0f}, {220.0f, 110.0f}), kMenu), lm,
       "HomeMenuLevel");
  bind(ui.button(&pause, "PauseQuit", "QUIT", "Q", centered({360.0f, 295.0f}, {220.0f, 110.0f}), kMenu), lm,
       "QuitGame");
  // Made after the pause panel's own buttons, so it lies over them: the fight stays
  // paused under it.
  eng::Button& open_settings =
      ui.button(&pause, "PauseSettings", "SETTINGS", "S", centered({340.0f, -305.0f}, {240.0f, 80.0f}), kMenu);
  bind(open_settings, settings_panel(scene, canvas), "OpenSettings");

  // The unlock panel opens hidden; the round navigation shows it at creation in the
  // first rounds of a locked opponent.
  // A free opponent's rounds never show it; their panel stands ready as SW's.
  const OpponentEntry* locked = locked_opponent(scene.number());
  const OpponentEntry& sold = locked ? *locked : opponent_entry(Opponent::SW);
  const bool mirage = sold.who == Opponent::Mirage;
  eng::GameObject& unlock = ui.panel("UNLOCKBOXERPANEL", centered({0.0f, 0.0f}, {1100.0f, 620.0f}), false);
  lm.UnlockText = &ui.text(&unlock, "UnlockText", unlock_text(sold), centered({0.0f, -110.0f}, {1000.0f, 280.0f}), 46.0f);
  auto& buy = ui.button(&unlock, "UnlockBuy", "UNLOCK", "Enter", centered({-380.0f, 190.0f}, {250.0f, 110.0f}), kPower);
  bind(buy, lm, mirage ? "UnlockMirageRoboBoxer" : "BuyRoboBoxer");
  buy.is_default = true;
  bind(
      ui.button(&unlock, "UnlockVideo", video_label("WATCH VIDEO").c_str(), "V", centered({0.0f, 190.0f}, {480.0f, 110.0f}), kSpecial),
      lm, "L4WatchVidL8");
  auto& unlock_home = ui.button(&unlock, "UnlockHome", "HOME", "H", centered({380.0f, 190.0f}, {250.0f, 110.0f}), kMenu);
  bind(unlock_home, lm, "HomeMenuLevel");
  unlock_home.is_back = true;

  banner_show.Covers = {&pause, &unlock};

  // Last, so it covers everything while a scene loads.
  auto& cover = place<eng::Image>(scene, canvas, "loading", centered({0.0f, 0.0f}, {1920.0f, 1080.0f}),
                                  {0.0f, 0.0f, 0.0f, 0.94f});
  cover.picture = {"loading"};
  cover.blocks_pointer = true;
  cover.fill = true;
  eng::GameObject& loading = cover.object();
  ui.text(&loading, "LoadingText", "LOADING...", centered({0.0f, 0.0f}, {800.0f, 100.0f}), 72.0f);
  lm.loading = &loading;
}

}  // namespace game::scenes
