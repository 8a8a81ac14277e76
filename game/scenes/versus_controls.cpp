#include "game/scenes/versus_controls.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "game/settings/settings.h"
#include "game/shared/screen_widgets.h"

namespace game::scenes {

namespace {

// Player 2's buttons: the control whose key each carries, the player 1 button whose
// look (colour, size, picture) it takes, its label and the operations it runs.
struct PlayerTwoButton {
  const char* control;
  const char* twin;
  const char* label;
  const char* press;
  const char* release;
};
constexpr PlayerTwoButton kButtons[] = {
    {"p2_punch", "R_punch", "PUNCH", "P2Punch", nullptr},
    {"p2_kick", "Kick", "KICK", "P2Kick", nullptr},
    {"p2_inverted_kick", "Kick", "INVERTED\nKICK", "P2InvertedKick", nullptr},
    {"p2_leg_sweep", "LegSweep", "LEG SWEEP", "P2LegSweep", nullptr},
    {"p2_forward", "Proceed", "FORWARD", "P2ForwardDown", "P2ForwardUp"},
    {"p2_back", "Retreat", "BACK", "P2BackDown", "P2BackUp"},
};

// A cell of a corner's block: columns count in from the screen's side, rows up from
// its bottom.
struct Cell {
  const char* object;
  int column;
  int row;
};
// Player 1 from the bottom left corner: the steps in the corner as in any round, the
// attacks stacked over them, punch and kick nearest the steps. Two columns, as player
// 2's block has, so the robots keep the widest space between the two.
constexpr Cell kPlayerOne[] = {
    {"Retreat", 0, 0},  {"Proceed", 1, 0},  {"R_punch", 0, 1}, {"Kick", 1, 1},     {"Combo", 0, 2},
    {"SurpriseUpperCut", 1, 2}, {"btn", 0, 3}, {"flipKick", 1, 3}, {"JabCross", 0, 4}, {"LegSweep", 1, 4},
};
// Player 2 from the bottom right corner, the mirror of it: robot B walks in to the left.
constexpr Cell kPlayerTwo[] = {
    {"P2_Back", 0, 0}, {"P2_Forward", 1, 0}, {"P2_Punch", 0, 1},
    {"P2_Kick", 1, 1}, {"P2_InvertedKick", 0, 2}, {"P2_LegSweep", 1, 2},
};
constexpr float kGap = 10.0f;

eng::Button* button_named(const eng::Scene& scene, std::string_view name) {
  eng::GameObject* o = scene.find_any(name);
  return o ? o->get<eng::Button>() : nullptr;
}

// Lays a block out in cells, each column as wide as its widest button and each row
// as tall as its tallest (the steps are wider than the attacks), from the bottom
// corner of side `x_sign` (-1 left, +1 right); answers the centre of the cell given,
// from that corner.
template <std::size_t N>
glm::vec2 lay_out(const eng::Scene& scene, const Cell (&cells)[N], float x_sign, glm::vec2 answer_cell = {0, 0}) {
  std::array<float, 8> widths{}, heights{};
  for (const Cell& c : cells)
    if (const eng::Button* b = button_named(scene, c.object)) {
      widths[c.column] = std::max(widths[c.column], b->size.x);
      heights[c.row] = std::max(heights[c.row], b->size.y);
    }
  auto centre = [&](glm::vec2 cell) {
    glm::vec2 at{kGap, kGap};
    for (int i = 0; i < static_cast<int>(cell.x); ++i) at.x += widths[i] + kGap;
    for (int i = 0; i < static_cast<int>(cell.y); ++i) at.y += heights[i] + kGap;
    return at + glm::vec2(widths[static_cast<int>(cell.x)], heights[static_cast<int>(cell.y)]) * 0.5f;
  };
  for (const Cell& c : cells)
    if (eng::Button* b = button_named(scene, c.object)) {
      const glm::vec2 at = centre({static_cast<float>(c.column), static_cast<float>(c.row)});
      b->anchor = {x_sign < 0.0f ? 0.0f : 1.0f, 1.0f};
      b->offset = {-x_sign * at.x, -at.y};
    }
  return centre(answer_cell);
}

void prefix_name(const eng::Scene& scene, std::string_view object, const std::string& player) {
  eng::GameObject* o = scene.find_any(object);
  if (auto* t = o ? o->get<eng::Text>() : nullptr) t->text = t->text.empty() ? player : player + " - " + t->text;
}

}  // namespace

ControlBlocks add_versus_controls(eng::Scene& scene, eng::Component& player_two) {
  auto* canvas = scene.find_component<eng::Canvas>();
  if (!canvas) {
    scene.engine().log().write("versus controls: no canvas");
    return {};
  }
  // Player 2's own branch of the canvas, so that it goes under the fight's panels.
  eng::GameObject& controls = scene.create("PlayerTwoControls", &canvas->object());
  const eng::PrefStore& store = scene.engine().prefs();
  for (const PlayerTwoButton& p : kButtons) {
    const settings::Control* control = settings::find_control(p.control);
    const eng::Button* twin = button_named(scene, p.twin);
    auto& b = add_widget<eng::Button>(scene, controls, control->object, {1.0f, 1.0f}, {0.0f, 0.0f},
                                      twin ? twin->size : glm::vec2(160.0f), twin ? twin->color : glm::vec4(1.0f));
    b.label = p.label;
    if (twin) b.image = twin->image;
    b.key_hint = settings::key_for(store, p.control);
    b.pad_badge = control->default_key;  // the pad keeps its buttons
    b.bind_press(player_two, p.press);
    if (p.release) b.bind_release(player_two, p.release);
  }
  lower_under_panels(scene, controls);

  const glm::vec2 punch = lay_out(scene, kPlayerOne, -1.0f, {0, 1});
  lay_out(scene, kPlayerTwo, 1.0f);
  // LAST KICK! stands where punch and kick are, which it withdraws while it is offered.
  if (eng::Button* last = button_named(scene, "superKick")) {
    last->anchor = {0.0f, 1.0f};
    last->offset = {kGap + last->size.x * 0.5f, -punch.y};
  }

  prefix_name(scene, "PlayerName", "PLAYER 1");
  prefix_name(scene, "OpponentName", "PLAYER 2");

  ControlBlocks blocks;
  for (const Cell& c : kPlayerOne)
    if (const eng::Button* b = button_named(scene, c.object)) blocks.left.push_back(b);
  for (const Cell& c : kPlayerTwo)
    if (const eng::Button* b = button_named(scene, c.object)) blocks.right.push_back(b);
  return blocks;
}

}  // namespace game::scenes
