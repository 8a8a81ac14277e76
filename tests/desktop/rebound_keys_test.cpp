// The player's own keys through the keyboard's real path: a rebound punch key
// presses PUNCH and the old one no longer does; a key chosen on the settings panel
// reaches the panel and nothing else.

#include <gtest/gtest.h>

#include "desktop/input_mapper.h"
#include "engine/services/static_value.h"
#include "engine/ui/widgets.h"
#include "game/settings/settings.h"
#include "tests/support/fixture.h"

namespace {

constexpr glm::vec2 kWindow{1920.0f, 1080.0f};

SDL_Event key(bool down, SDL_Keycode k) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = k;
  return e;
}

bool held_after(eng::Engine& e, desk::InputMapper& input, SDL_Keycode k, const char* button) {
  input.handle(key(true, k), kWindow);
  test::run_frames(e, 1);
  const bool held = e.scene()->find_any(button)->get<eng::Button>()->held;
  input.handle(key(false, k), kWindow);
  test::run_frames(e, 1);
  return held;
}

TEST(ReboundKeys, TheNewKeyPressesPunchAndTheOldOneDoesNot) {
  auto e = test::game_engine();
  ASSERT_EQ(game::settings::bind_key(*e, "punch", "N"), "");
  e->load_now(3);
  test::run_frames(*e, 1);
  desk::InputMapper input(*e);
  EXPECT_TRUE(held_after(*e, input, SDLK_n, "R_punch"));
  EXPECT_FALSE(held_after(*e, input, SDLK_j, "R_punch"));
  // The gamepad keeps its buttons: A is still the punch.
  e->router().pad_down(0, eng::PadButton::A);
  test::run_frames(*e, 1);
  EXPECT_TRUE(e->scene()->find("R_punch")->get<eng::Button>()->held);
}

TEST(ReboundKeys, AKeyChosenOnThePanelGoesToThePanelOnly) {
  auto e = test::game_engine();
  e->prefs().set_int("Once", 1);
  e->load_now(0);
  test::run_frames(*e, 1);
  desk::InputMapper input(*e);
  e->scene()->find("SettingsButton")->get<eng::Button>()->press();
  e->scene()->find("FightKeys")->get<eng::Button>()->press();
  e->scene()->find("Key_kick")->get<eng::Button>()->press();
  test::run_frames(*e, 1);
  // Esc would close the panel; while a key is chosen it only cancels the choosing.
  input.handle(key(true, SDLK_ESCAPE), kWindow);
  test::run_frames(*e, 2);
  EXPECT_TRUE(e->scene()->find("FightKeysPanel"));
  EXPECT_EQ(eng::names().get(*e, "setting.key.kick").text, "K");
  e->scene()->find("Key_kick")->get<eng::Button>()->press();
  input.handle(key(true, SDLK_p), kWindow);  // PLAY's key, under the panel: refused to the fight
  test::run_frames(*e, 2);
  EXPECT_EQ(eng::names().get(*e, "setting.key.kick").text, "K");
  EXPECT_EQ(e->active_scene_number(), 0);
  EXPECT_EQ(e->pending_load(), std::nullopt);
}

}  // namespace
