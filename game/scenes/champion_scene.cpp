// Scene 13: the end of the campaign. Robot A on a podium with the trophy under the
// spotlights, the three beaten opponents around it, confetti falling, and the
// campaign's figures with HOME and PLAY AGAIN.
#include <string>

#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "game/assets/robot_rig.h"
#include "game/assets/shapes.h"
#include "game/menus/ChampionScreen.h"
#include "game/scenes/Confetti.h"
#include "game/scenes/builders.h"
#include "game/scenes/menu_backdrop.h"
#include "game/scenes/menu_canvas.h"
#include "game/shared/screen_widgets.h"

namespace game::scenes {

namespace {
using Mesh = eng::Visual::Mesh;
using assets::add_shape;

constexpr glm::vec4 kGold{1.0f, 0.8f, 0.2f, 1.0f};
constexpr float kFloorTop = 0.4f;
constexpr float kPodiumHeight = 0.7f;

void podium(eng::Scene& scene) {
  eng::GameObject& p = add_shape(scene, "Podium", nullptr, Mesh::Box, {0, kFloorTop + kPodiumHeight / 2, 0},
                                 {1.7f, kPodiumHeight, 1.3f}, {0.14f, 0.14f, 0.2f, 1.0f});
  add_shape(scene, "PodiumTrim", &p, Mesh::Box, {0, kPodiumHeight / 2 - 0.04f, -0.66f}, {1.72f, 0.08f, 0.04f}, kGold,
            0.5f);
  add_shape(scene, "PodiumNumber", &p, Mesh::Box, {0, 0, -0.66f}, {0.12f, 0.42f, 0.03f}, kGold, 0.6f);

  eng::GameObject& champ = assets::display_robot(scene, "Champion", nullptr, assets::Robot::A,
                                                 {0, kFloorTop + kPodiumHeight, 0}, menu::kFacingCamera);
  menu::crown(scene, champ);
}

// The trophy on a plinth beside the podium: a base, a stem, the cup and its handles.
void trophy(eng::Scene& scene) {
  eng::GameObject& t = add_shape(scene, "Trophy", nullptr, Mesh::Box, {1.35f, kFloorTop + 0.35f, -0.3f},
                                 {0.5f, 0.7f, 0.5f}, {0.14f, 0.14f, 0.2f, 1.0f});
  add_shape(scene, "TrophyBase", &t, Mesh::Cylinder, {0, 0.42f, 0}, {0.36f, 0.14f, 0.36f}, kGold, 0.3f);
  add_shape(scene, "TrophyStem", &t, Mesh::Cylinder, {0, 0.62f, 0}, {0.1f, 0.3f, 0.1f}, kGold, 0.3f);
  add_shape(scene, "TrophyCup", &t, Mesh::Cylinder, {0, 0.95f, 0}, {0.42f, 0.4f, 0.42f}, kGold, 0.4f);
  for (float side : {-1.0f, 1.0f})
    add_shape(scene, side < 0 ? "TrophyHandleL" : "TrophyHandleR", &t, Mesh::Box, {side * 0.26f, 0.98f, 0},
              {0.08f, 0.26f, 0.06f}, kGold, 0.3f);
}

// Lamps over the ring and pools of light on the floor where they point.
void spotlights(eng::Scene& scene) {
  const glm::vec3 lamps[] = {{-2.2f, 5.2f, -1.5f}, {2.2f, 5.2f, -1.5f}, {0.0f, 6.6f, 3.4f}};
  int n = 0;
  for (const glm::vec3& at : lamps) {
    const std::string i = std::to_string(++n);
    eng::GameObject& lamp =
        add_shape(scene, "Spotlight" + i, nullptr, Mesh::Cylinder, at, {0.35f, 0.3f, 0.35f}, {0.2f, 0.2f, 0.22f, 1.0f});
    lamp.face({0.0f, kFloorTop, 0.0f});
    add_shape(scene, "SpotlightLens" + i, &lamp, Mesh::Sphere, {0, 0, 0.16f}, {0.26f, 0.26f, 0.26f},
              {1.0f, 0.96f, 0.8f, 1.0f}, 1.0f);
  }
  add_shape(scene, "LightPool", nullptr, Mesh::Cylinder, {0, kFloorTop + 0.005f, 0}, {3.2f, 0.01f, 3.2f},
            {1.0f, 0.92f, 0.7f, 1.0f}, 0.45f);
}

// The beaten opponents stand around the podium, each with its crown of the round.
void opponents(eng::Scene& scene) {
  const glm::vec3 spots[3] = {{-1.7f, kFloorTop, 1.7f}, {2.6f, kFloorTop, 0.9f}, {0.9f, kFloorTop, 2.6f}};
  const char* names[3] = {"BeatenOptimus", "BeatenSW", "BeatenMirage"};
  const assets::Robot robots[3] = {assets::Robot::Optimus, assets::Robot::SW, assets::Robot::Mirage};
  for (int i = 0; i < 3; ++i) assets::display_robot(scene, names[i], nullptr, robots[i], spots[i], menu::kFacingCamera);
}

void confetti(eng::Scene& scene) {
  eng::GameObject& fall = scene.create("Confetti");
  fall.add<Confetti>();
  const glm::vec4 colors[] = {kGold, {0.95f, 0.25f, 0.3f, 1.0f}, {0.25f, 0.6f, 1.0f, 1.0f}, {0.3f, 0.9f, 0.4f, 1.0f},
                              {1.0f, 1.0f, 1.0f, 1.0f}};
  // Spread by a fixed pattern, not the game's random source: the scene looks the
  // same every time and takes nothing from the fights' draws.
  for (int i = 0; i < 90; ++i) {
    const float u = static_cast<float>((i * 37) % 90) / 90.0f, v = static_cast<float>((i * 53) % 90) / 90.0f;
    const float h = static_cast<float>((i * 71) % 90) / 90.0f;
    add_shape(scene, "ConfettiBit" + std::to_string(i + 1), &fall, Mesh::Box,
              {-3.6f + 7.2f * u, 0.5f + 5.5f * h, -1.8f + 4.4f * v}, {0.09f, 0.09f, 0.01f}, colors[i % 5], 0.5f);
  }
}

void screen(eng::Scene& scene, ChampionScreen& c) {
  eng::GameObject& canvas = add_canvas(scene);
  menu::text(scene, canvas, "ChampionTitle", "CHAMPION!", {960, 88}, {1200, 150}, 130, menu::kGoldColor);
  menu::text(scene, canvas, "ChampionSubtitle", "ROBO A RULES THE RING", {960, 192}, {900, 60}, 44);

  eng::GameObject& card = menu::image(scene, canvas, "FiguresCard", {300, 600}, {460, 430}, menu::kPanelColor).object();
  menu::text(scene, card, "FiguresTitle", "YOUR CAMPAIGN", {300, 430}, {420, 60}, 40, menu::kGoldColor);
  const char* labels[3] = {"ROUNDS WON", "CASH EARNED", "MOVES USED"};
  eng::Text** fields[3] = {&c.RoundsWonText, &c.CashEarnedText, &c.MovesUsedText};
  const char* names[3] = {"RoundsWonText", "CashEarnedText", "MovesUsedText"};
  for (int i = 0; i < 3; ++i) {
    const float y = 530.0f + 110.0f * static_cast<float>(i);
    menu::text(scene, card, std::string(names[i]) + "Label", labels[i], {300, y - 25}, {420, 40}, 30);
    *fields[i] = &menu::text(scene, card, names[i], "", {300, y + 20}, {420, 56}, 50, menu::kTextColor);
  }

  eng::Button& home = menu::button(scene, canvas, "ChampionHome", "HOME", {1340, 990}, {300, 100}, "H");
  home.bind_press(c, "HomeMenu");
  home.is_back = true;
  eng::Button& again = menu::button(scene, canvas, "PlayAgain", "PLAY AGAIN", {1680, 990}, {320, 100}, "Enter");
  again.bind_press(c, "PlayAgain");
  again.is_default = true;
  c.loadingImage = &menu::loading_picture(scene, canvas, "loadingImage").object();
}
}  // namespace

void build_champion(eng::Scene& scene) {
  menu::ring_backdrop(scene);
  // Further back than the menus: the podium, the trophy and the crowd of robots.
  if (eng::GameObject* cam = scene.find("Main Camera")) {
    cam->local_position = {0.0f, 2.9f, -8.4f};
    cam->face({0.0f, 1.6f, 0.0f});
  }
  podium(scene);
  trophy(scene);
  spotlights(scene);
  opponents(scene);
  confetti(scene);

  eng::GameObject& manager = scene.create("ChampionManager");
  auto& music = manager.add<eng::AudioSource>();
  music.bus = eng::Bus::Music;
  music.volume = 0.2f;  // as loud as a fight's music
  screen(scene, manager.add<ChampionScreen>());
}

}  // namespace game::scenes
