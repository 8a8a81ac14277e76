// Player 2's key block: defaults that leave player 1's keys as they were, the same
// clash rules as player 1's both ways, stored values read back by those rules, and the
// SETTINGS panel's own page for them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/services/static_value.h"
#include "engine/ui/widgets.h"
#include "game/settings/settings.h"
#include "tests/game/menus/menu_scene.h"
#include "tests/support/temp_dir.h"

namespace {

using game::settings::bind_key;
using game::settings::kControls;
using game::settings::kPlayerTwoControls;
using test::run_frames;

std::string value(eng::Engine& e, const std::string& name) { return eng::names().get(e, name).text; }

eng::Button* button(eng::Engine& e, const std::string& name) {
  eng::GameObject* o = e.scene()->find_any(name);
  return o ? o->get<eng::Button>() : nullptr;
}

void press(eng::Engine& e, const std::string& name) {
  eng::Button* b = button(e, name);
  ASSERT_NE(b, nullptr) << name;
  b->press();
  b->release();
  run_frames(e, 1);
}

bool is_control(std::string_view object) {
  auto named = [&](const game::settings::Control& c) { return object == c.object; };
  return std::any_of(std::begin(kControls), std::end(kControls), named) ||
         std::any_of(std::begin(kPlayerTwoControls), std::end(kPlayerTwoControls), named);
}

TEST(PlayerTwoKeys, DefaultsLeavePlayerOnesKeysAsTheyWere) {
  auto e = test::game_engine();
  const std::vector<std::pair<const char*, const char*>> one = {
      {"punch", "J"}, {"kick", "K"},     {"power", "Shift"}, {"jab_cross", "U"}, {"flip_kick", "I"}, {"leg_sweep", "O"},
      {"last_kick", "L"}, {"uppercut", "Y"}, {"forward", "D"}, {"back", "A"},  {"car", "C"}};
  for (const auto& [control, key] : one) EXPECT_EQ(value(*e, std::string("setting.key.") + control), key) << control;
  const std::vector<std::pair<const char*, const char*>> two = {
      {"p2_punch", "Keypad 1"}, {"p2_kick", "Keypad 2"}, {"p2_inverted_kick", "Keypad 3"},
      {"p2_leg_sweep", "Keypad 0"}, {"p2_forward", "Left"}, {"p2_back", "Right"}};
  for (const auto& [control, key] : two) {
    EXPECT_EQ(value(*e, std::string("setting.key.") + control), key) << control;
    EXPECT_EQ(bind_key(*e, control, key), "") << "its own key again is fine";
  }
  const auto& log = e->log().history();
  EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& l) { return l.rfind("settings:", 0) == 0; }));
}

// Each case on a fresh save: the control, the key it is offered, and the answer.
TEST(PlayerTwoKeys, AClashWithEitherPlayersKeysOrAScreensKeyIsRefused) {
  struct Case {
    const char* control;
    const char* key;
    const char* why;
  } cases[] = {
      // Player 1's keys, a badge for two keys among them.
      {"p2_punch", "J", "J is already PUNCH"},
      {"p2_kick", "Left Shift", "Left Shift is already POWER"},
      {"p2_forward", "D", "D is already FORWARD"},
      // Player 2's other controls.
      {"p2_punch", "Keypad 2", "Keypad 2 is already P2 KICK"},
      {"p2_forward", "Right", "Right is already P2 BACK"},
      // Player 1 keeps off player 2's block, and off the arrows as always.
      {"punch", "Keypad 1", "Keypad 1 is already P2 PUNCH"},
      {"kick", "Left", "Left is kept for the menus"},
      // The keys of the screens a fight leads to and of the settings panel.
      {"p2_punch", "Escape", "Escape is kept for the menus"},
      {"p2_punch", "Keypad Enter", "Keypad Enter is kept for the menus"},
      {"p2_kick", "W", "W is kept for the menus"},
      {"p2_kick", "H", "H is kept for the menus"},
      {"p2_back", "Space", "Space is kept for the menus"},
      {"p2_back", "1", "1 is kept for the menus"},
      {"p2_punch", "Banana", "Banana is not a key name"},
      {"p2_dance", "N", "no control named p2_dance"},
      // Free keys: the arrows the block leaves, a letter neither player has.
      {"p2_punch", "Up", ""},
      {"p2_leg_sweep", "N", ""},
      {"p2_back", "Keypad 6", ""},
  };
  for (const Case& c : cases) {
    game::reset_program_state();
    auto e = test::game_engine();
    EXPECT_EQ(bind_key(*e, c.control, c.key), c.why) << c.control << " on " << c.key;
    if (const auto* control = game::settings::find_control(c.control)) {
      EXPECT_EQ(game::settings::key_for(e->prefs(), c.control), *c.why ? control->default_key : c.key) << c.control;
    }
  }
  // A key player 2 took is refused to player 1 from then on, by the console too.
  auto e = test::game_engine();
  EXPECT_EQ(eng::names().set(*e, "setting.key.p2_kick", "N"), "");
  EXPECT_EQ(eng::names().set(*e, "setting.key.jab_cross", "N"), "N is already P2 KICK");
  EXPECT_EQ(value(*e, "setting.key.jab_cross"), "U");
}

// Every key a screen's own button answers in every fight (its panels open: pause,
// settings, picture, player 2's keys) is refused to every control of player 2.
TEST(PlayerTwoKeys, NoPlayerTwoControlTakesAKeyAFightsScreensUse) {
  auto e = test::game_engine();
  e->prefs().set_int("Once", 1);
  std::vector<std::string> used;
  auto collect = [&] {
    for (const eng::Widget* w : e->scene()->widgets())
      if (const auto* b = dynamic_cast<const eng::Button*>(w); b && !b->key_hint.empty() && !is_control(b->object().name()))
        used.push_back(b->key_hint);
  };
  int fights = 0;
  for (int n = 0; n < e->scene_count(); ++n) {
    if (!e->load_now(n) || !e->scene()->find_any("R_punch")) continue;
    ++fights;
    run_frames(*e, 1);
    collect();
    for (const char* name : {"PauseButton", "PauseSettings", "PictureToggle", "PlayerTwoKeys"})
      if (eng::Button* open = button(*e, name)) {
        open->press();
        open->release();
        run_frames(*e, 1);
        collect();
      }
  }
  ASSERT_GT(fights, 0);
  ASSERT_NE(std::find(used.begin(), used.end(), "W"), used.end()) << "the settings panel was reached";
  for (const auto& c : kPlayerTwoControls)
    for (const std::string& key : used) EXPECT_NE(bind_key(*e, c.name, key), "") << c.name << " on " << key;
}

TEST(PlayerTwoKeys, StoredKeysAreReadByTheSameRulesWithOneLineEach) {
  test::TempDir dir;
  const std::string save = dir.file("prefs.sqlite3");
  {
    auto e = test::game_engine_on_save(save);
    e->prefs().set_record("settings", "key.p2_punch", "J");          // player 1's
    e->prefs().set_record("settings", "key.p2_kick", "Escape");      // a screen's
    e->prefs().set_record("settings", "key.p2_leg_sweep", "Keypad 3");  // another control's default
    e->prefs().set_record("settings", "key.p2_back", "Banana");
    e->prefs().set_record("settings", "key.p2_forward", "Up");       // a good one stays
    // Player 1 on a key of the block, from before there was one: player 1's stands.
    e->prefs().set_record("settings", "key.uppercut", "Keypad 3");
  }
  game::reset_program_state();
  auto e = test::game_engine_on_save(save);
  std::vector<std::string> lines;
  for (const std::string& l : e->log().history())
    if (l.rfind("settings:", 0) == 0) lines.push_back(l);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "settings: stored key.p2_punch \"J\" is not usable; using its default",
                       "settings: stored key.p2_kick \"Escape\" is not usable; using its default",
                       "settings: P2 INVERTED KICK has no key: player 1 has Keypad 3",
                       "settings: stored key.p2_leg_sweep \"Keypad 3\" is not usable; using its default",
                       "settings: stored key.p2_back \"Banana\" is not usable; using its default",
                   }));
  EXPECT_EQ(value(*e, "setting.key.uppercut"), "Keypad 3");
  EXPECT_EQ(value(*e, "setting.key.p2_punch"), "Keypad 1");
  EXPECT_EQ(value(*e, "setting.key.p2_kick"), "Keypad 2");
  EXPECT_EQ(value(*e, "setting.key.p2_leg_sweep"), "Keypad 0");
  EXPECT_EQ(value(*e, "setting.key.p2_inverted_kick"), "");
  EXPECT_EQ(value(*e, "setting.key.p2_forward"), "Up");
  EXPECT_EQ(value(*e, "setting.key.p2_back"), "Right");
  // Player 1 moving off the key gives player 2's control its default back.
  EXPECT_EQ(bind_key(*e, "uppercut", "N"), "");
  EXPECT_EQ(value(*e, "setting.key.p2_inverted_kick"), "Keypad 3");
}

TEST(PlayerTwoKeys, TheSettingsPanelsOwnPageBindsThemAndResetBringsBackTheDefaults) {
  test::TempDir dir;
  const std::string save = dir.file("prefs.sqlite3");
  {
    auto e = test::game_engine_on_save(save);
    e->prefs().set_int("Once", 1);
    e->load_now(0);
    run_frames(*e, 1);
    press(*e, "SettingsButton");
    press(*e, "PlayerTwoKeys");
    ASSERT_TRUE(e->scene()->find("PlayerTwoPanel"));
    EXPECT_EQ(button(*e, "Key_p2_punch")->label, "P2 PUNCH   Keypad 1");
    press(*e, "Key_p2_punch");
    EXPECT_EQ(e->scene()->find("PlayerTwoMessage")->get<eng::Text>()->text, "PRESS A KEY FOR P2 PUNCH (ESC CANCELS)");
    EXPECT_EQ(button(*e, "Key_p2_punch")->label, "P2 PUNCH   ...");
    e->input().catch_key("J");
    run_frames(*e, 1);
    EXPECT_EQ(e->scene()->find("PlayerTwoMessage")->get<eng::Text>()->text, "J is already PUNCH");
    press(*e, "Key_p2_punch");
    e->input().catch_key("Escape");
    run_frames(*e, 1);
    EXPECT_EQ(e->scene()->find("PlayerTwoMessage")->get<eng::Text>()->text, "");
    EXPECT_TRUE(e->scene()->find("PlayerTwoPanel")) << "Esc while listening cancels the listening only";
    press(*e, "Key_p2_kick");
    e->input().catch_key("N");
    run_frames(*e, 1);
    EXPECT_EQ(e->scene()->find("PlayerTwoMessage")->get<eng::Text>()->text, "P2 KICK IS NOW N");
    EXPECT_EQ(button(*e, "Key_p2_kick")->label, "P2 KICK   N");
    press(*e, "PlayerTwoBack");
    EXPECT_FALSE(e->scene()->find("PlayerTwoPanel"));
    EXPECT_TRUE(e->scene()->find("SettingsPanel"));
    // Player 1's chooser is refused the key now.
    press(*e, "FightKeys");
    press(*e, "Key_punch");
    e->input().catch_key("N");
    run_frames(*e, 1);
    EXPECT_EQ(e->scene()->find("FightKeysMessage")->get<eng::Text>()->text, "N is already P2 KICK");
  }
  game::reset_program_state();
  auto e = test::game_engine_on_save(save);
  EXPECT_EQ(value(*e, "setting.key.p2_kick"), "N");
  EXPECT_EQ(value(*e, "setting.key.punch"), "J");
  game::settings::reset(*e);
  EXPECT_EQ(value(*e, "setting.key.p2_kick"), "Keypad 2");
  // A round's tape keeps both players' keys.
  const auto kept = game::settings::fight_settings(e->prefs());
  EXPECT_NE(std::find(kept.begin(), kept.end(), std::pair<std::string, std::string>{"key.p2_back", "Right"}), kept.end());
}

}  // namespace
