// The versus scene: the fight of a round, robot B played by player 2 (PlayerTwo) in
// the arena the set chose, and end cards that keep the set's score. The set's
// choices are read as the scene is made, so a round's replay builds the same scene.
#include <string>
#include <string_view>

#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "game/audio/Announcer.h"
#include "game/fight/scriptManager.h"
#include "game/fight/update_order.h"
#include "game/menus/LevelManager.h"
#include "game/scenes/builders.h"
#include "game/scenes/fight_canvas.h"
#include "game/scenes/fight_scene.h"
#include "game/scenes/versus_camera.h"
#include "game/scenes/versus_controls.h"
#include "game/shared/screen_widgets.h"
#include "game/show/FightBanner.h"
#include "game/show/ShotDirector.h"
#include "game/versus/PlayerTwo.h"
#include "game/versus/Versus.h"
#include "game/versus/VersusMatch.h"

namespace game::scenes {

namespace {

constexpr glm::vec2 kCenter{0.5f, 0.5f};
// The end cards' column (fight_canvas.cpp): left of the robots.
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.85f, 0.3f, 1.0f};
constexpr glm::vec4 kGo{0.98f, 0.78f, 0.15f, 0.9f};

template <class W>
W* widget(eng::Scene& scene, std::string_view name) {
  eng::GameObject* o = scene.find_any(name);
  return o ? o->get<W>() : nullptr;
}

void hide_named(eng::Scene& scene, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (eng::GameObject* o = scene.find_any(n)) o->hide();
}

eng::Text& card_text(eng::Scene& scene, eng::GameObject& card, std::string name, float y, glm::vec2 size, float font,
                     glm::vec4 color) {
  auto& t = add_widget<eng::Text>(scene, card, std::move(name), kCenter, {kCardX, y}, size, color);
  t.font_size = font;
  t.align = eng::Text::Align::Center;
  return t;
}

eng::Button& card_button(eng::Scene& scene, eng::GameObject& card, std::string name, const char* label, float y,
                         versus::VersusMatch& match, const char* op) {
  auto& b = add_widget<eng::Button>(scene, card, std::move(name), kCenter, {kCardX, y}, kCardButton, kGo);
  b.label = label;
  b.key_hint = "Enter";
  b.is_default = true;
  b.bind_press(match, op);
  return b;
}

// One end card made the set's: the winner, the score, what the round was, then NEXT
// ROUND or REMATCH (Enter), WATCH REPLAY and HOME as in a round.
versus::VersusMatch::Card set_card(eng::Scene& scene, const char* card_name, const char* prefix,
                                   const char* next_panel, versus::VersusMatch& match) {
  versus::VersusMatch::Card c;
  eng::GameObject* card = scene.find_any(card_name);
  if (!card) return c;
  const std::string p = prefix;
  c.title = widget<eng::Text>(scene, p + "Title");
  if (c.title) {
    c.title->font_size = 64.0f;
    c.title->color = kGold;
  }
  // The score stands where a round's card draws its trophy or its fallen robot.
  if (auto* box = widget<eng::Image>(scene, std::string(card_name) + "Box")) box->picture = {};
  c.score = &card_text(scene, *card, p + "Score", -180.0f, {kCardWords, 130.0f}, 110.0f, kWhite);
  c.verdict = &card_text(scene, *card, p + "Verdict", -85.0f, {kCardWords, 56.0f}, 36.0f, kGold);
  c.next = &card_button(scene, *card, p + "NextRound", "NEXT ROUND", kCardRows[1], match, "NextRound");
  c.rematch = &card_button(scene, *card, p + "Rematch", "REMATCH", kCardRows[1], match, "Rematch");
  c.rematch->object().hide();
  if (auto* home = widget<eng::Button>(scene, p + "Home")) home->offset.y = kCardRows[2];
  // The card's new widgets keep to its place among the panels: under the next panel
  // and under the loading cover.
  if (auto* next = widget<eng::Image>(scene, next_panel)) scene.lower_widgets(*card, *next);
  return c;
}

}  // namespace

void build_versus_fight(eng::Scene& scene) {
  // First of all: nothing this scene does reaches the save.
  if (versus::VersusSession* session = versus::VersusSession::of(scene.engine())) session->seal();
  const Round& arena = *round_at(versus::arena_scene());
  versus::PlayerTwo* player_two = nullptr;
  const FightScene fight = build_fight_scene(
      scene, {versus::robot_B(), arena.opponent, [&player_two](eng::Scene& s, scriptManager& round) {
                player_two = &s.create("PlayerTwo").add<versus::PlayerTwo>();
                player_two->round = &round;
              }});
  const ControlBlocks blocks = add_versus_controls(scene, *player_two);
  // The pair between the two blocks: after the follow camera, before the shot director;
  // which keeps to it while the round is on.
  if (eng::Camera* camera = scene.main_camera()) {
    auto& framer = camera->object().add<VersusCamera>();
    framer.set_order(order_of(FightStep::Screen));
    framer.left = blocks.left;
    framer.right = blocks.right;
    framer.banner = widget<eng::Text>(scene, "FightBanner");
  }
  if (auto* director = scene.find_component<ShotDirector>()) director->blow_close_ups = false;
  // Player 2's attacks look "not ready" while PlayerTwo would refuse them, as player 1's do.
  for (const char* name : {"P2_Punch", "P2_Kick", "P2_InvertedKick", "P2_LegSweep"})
    if (auto* b = widget<eng::Button>(scene, name)) b->ready_when = [player_two] { return player_two->attack_taken(); };

  // The set's own round is called, not a campaign round.
  if (auto* banner = scene.find_component<FightBanner>()) banner->RoundNo = versus::round_of_set();
  if (auto* announcer = scene.find_component<Announcer>()) announcer->RoundNo = versus::round_of_set();

  auto& match = scene.create("VersusMatch").add<versus::VersusMatch>();
  match.banner = scene.find_component<FightBanner>();
  match.round_label = fight.navigation ? fight.navigation->LevelNo : nullptr;
  // The campaign's own card buttons and its cash have no part in a set.
  hide_named(scene, {"WinReplay", "WinNext", "DefeatReplay", "DefeatPrevious", "CashCaption", "COINStxt", "MoveShop",
                     "coins Text"});
  if (eng::GameObject* canvas = scene.find("Canvas")) {
    for (eng::Widget* w : scene.widgets())
      if (dynamic_cast<eng::Button*>(w) && w->object().parent() == canvas) match.controls.push_back(&w->object());
    if (eng::GameObject* two = canvas->child("PlayerTwoControls")) match.controls.push_back(two);
  }
  match.win = set_card(scene, "WinPanel", "Win", "DefeatPanel", match);
  match.defeat = set_card(scene, "DefeatPanel", "Defeat", "PausePanel", match);
}

}  // namespace game::scenes
