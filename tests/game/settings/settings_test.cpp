// The player's settings: set through the panel's own buttons, kept across a restart
// of the program on the same save, heard in the mix, and refused when they would
// clash.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/console.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/services/static_value.h"
#include "engine/ui/widgets.h"
#include "game/settings/settings.h"
#include "tests/game/menus/menu_scene.h"
#include "tests/support/temp_dir.h"

namespace {

using test::run_frames;

void press(eng::Engine& e, const std::string& name) {
  eng::GameObject* o = e.scene()->find(name);
  ASSERT_NE(o, nullptr) << name << " is not shown";
  o->get<eng::Button>()->press();
  o->get<eng::Button>()->release();
  run_frames(e, 1);
}

std::string value(eng::Engine& e, const std::string& name) { return eng::names().get(e, name).text; }

// What a text or a button's label reads.
std::string shows(eng::Engine& e, const std::string& name) {
  eng::GameObject* o = e.scene()->find_any(name);
  if (!o) return "(no " + name + ")";
  if (const auto* b = o->get<eng::Button>()) return b->label;
  if (const auto* t = o->get<eng::Text>()) return t->text;
  return "(" + name + " shows nothing)";
}

// A key pressed while the panel listens, as the keyboard delivers it.
void type_key(eng::Engine& e, const std::string& key) {
  ASSERT_TRUE(e.input().listening_for_key());
  e.input().catch_key(key);
  run_frames(e, 1);
}

TEST(Settings, ThePanelsWidgetsSetEverySettingAndARestartKeepsThem) {
  test::TempDir dir;
  const std::string save = dir.file("prefs.sqlite3");
  {
    auto e = test::game_engine_on_save(save);
    e->prefs().set_int("Once", 1);
    e->load_now(0);
    run_frames(*e, 1);
    press(*e, "SettingsButton");
    press(*e, "MusicDown");
    press(*e, "MusicDown");
    for (int i = 0; i < 12; ++i) press(*e, "EffectsDown");  // held at 0
    press(*e, "FullscreenToggle");
    press(*e, "KeyHintsToggle");
    for (const char* toggle : {"PowerToggleToggle", "ReducedMotionToggle", "CaptionsToggle", "HighContrastToggle"})
      press(*e, toggle);
    press(*e, "TextSizeToggle");
    EXPECT_EQ(e->scene()->find("TextSizeToggle")->get<eng::Button>()->label, "125%");
    press(*e, "TextSizeToggle");
    EXPECT_EQ(e->scene()->find("TextSizeToggle")->get<eng::Button>()->label, "150%");
    EXPECT_FLOAT_EQ(e->scene()->find_component<eng::Canvas>()->text_scale, 1.5f);
    EXPECT_TRUE(e->scene()->find_component<eng::Canvas>()->high_contrast);
    EXPECT_TRUE(e->scene()->find_component<eng::Canvas>()->reduced_motion);
    press(*e, "Key_punch");
    type_key(*e, "N");
    EXPECT_EQ(e->scene()->find("SettingsMessage")->get<eng::Text>()->text, "PUNCH IS NOW N");
    EXPECT_EQ(e->scene()->find("Key_punch")->get<eng::Button>()->label, "PUNCH   N");
    EXPECT_FLOAT_EQ(e->mixer().volume(eng::Bus::Music), 0.8f);
    EXPECT_FLOAT_EQ(e->mixer().volume(eng::Bus::Effects), 0.0f);
    EXPECT_TRUE(e->app().fullscreen());
    EXPECT_FALSE(e->scene()->find_component<eng::Canvas>()->show_key_hints);
    press(*e, "SettingsBack");
    EXPECT_FALSE(e->scene()->find("SettingsPanel"));
  }
  game::reset_program_state();
  auto e = test::game_engine_on_save(save);
  EXPECT_EQ(value(*e, "setting.music_volume"), "0.8");
  EXPECT_EQ(value(*e, "setting.effects_volume"), "0");
  EXPECT_EQ(value(*e, "setting.fullscreen"), "true");
  EXPECT_EQ(value(*e, "setting.key_hints"), "false");
  EXPECT_EQ(value(*e, "setting.key.punch"), "N");
  for (const char* on : {"setting.power_toggle", "setting.reduced_motion", "setting.captions", "setting.high_contrast"})
    EXPECT_EQ(value(*e, on), "true") << on;
  EXPECT_EQ(value(*e, "setting.text_size"), "150");
  EXPECT_TRUE(e->app().fullscreen());
  EXPECT_FLOAT_EQ(e->mixer().volume(eng::Bus::Music), 0.8f);
  // The fight opens with the new key on its punch button, and the twelve keys stay as they were.
  e->load_now(3);
  EXPECT_EQ(e->scene()->find("R_punch")->get<eng::Button>()->key_hint, "N");
  EXPECT_FLOAT_EQ(e->scene()->find_component<eng::Canvas>()->text_scale, 1.5f);
  EXPECT_TRUE(e->scene()->find_component<eng::Canvas>()->high_contrast);
  EXPECT_TRUE(e->scene()->find_component<eng::Canvas>()->reduced_motion);
  EXPECT_EQ(e->prefs().get_int("LevelCashPref"), 0);
  EXPECT_EQ(e->prefs().get_int("Once"), 1);
}

TEST(Settings, KeysThatWouldClashAreRefusedAndEscCancels) {
  auto e = test::game_engine();
  struct Case {
    const char* control;
    const char* key;
    const char* why;
  } cases[] = {
      {"punch", "K", "K is already KICK"},
      {"punch", "Left Shift", "Left Shift is already POWER"},  // "Shift" is both shift keys
      {"punch", "Escape", "Escape is kept for the menus"},
      {"punch", "G", "G is kept for the menus"},
      // The keys of the screens a fight leads to, and of this panel.
      {"punch", "H", "H is kept for the menus"},
      {"punch", "W", "W is kept for the menus"},
      {"punch", "Q", "Q is kept for the menus"},
      {"punch", "M", "M is kept for the menus"},
      {"punch", "S", "S is kept for the menus"},
      {"punch", "R", "R is kept for the menus"},
      {"punch", "T", "T is kept for the menus"},
      {"punch", "Space", "Space is kept for the menus"},
      {"punch", "3", "3 is kept for the menus"},
      {"punch", "Banana", "Banana is not a key name"},
      {"dance", "H", "no control named dance"},
  };
  for (const Case& c : cases) EXPECT_EQ(game::settings::bind_key(*e, c.control, c.key), c.why) << c.key;
  EXPECT_EQ(value(*e, "setting.key.punch"), "J");
  EXPECT_EQ(game::settings::bind_key(*e, "kick", "K"), "");  // its own key again is fine

  e->prefs().set_int("Once", 1);
  e->load_now(0);
  run_frames(*e, 1);
  press(*e, "SettingsButton");
  press(*e, "Key_punch");
  type_key(*e, "K");
  EXPECT_EQ(e->scene()->find("SettingsMessage")->get<eng::Text>()->text, "K is already KICK");
  press(*e, "Key_punch");
  type_key(*e, "Escape");
  EXPECT_EQ(value(*e, "setting.key.punch"), "J");
  EXPECT_FALSE(e->input().listening_for_key());
  press(*e, "Key_kick");
  press(*e, "ResetSettings");
  EXPECT_FALSE(e->input().listening_for_key());
}

// Every key a screen's own button answers, in every scene (its settings and picture
// panels open where it has them), is refused to every fight control.
TEST(Settings, NoFightControlTakesAKeyAnyScreenUses) {
  auto e = test::game_engine();
  e->prefs().set_int("Once", 1);
  std::vector<std::string> used;
  auto collect = [&] {
    for (const eng::Widget* w : e->scene()->widgets())
      if (const auto* b = dynamic_cast<const eng::Button*>(w); b && !b->key_hint.empty()) {
        const bool fight_control = std::any_of(std::begin(game::settings::kControls), std::end(game::settings::kControls),
                                               [&](const auto& c) { return b->object().name() == c.object; });
        if (!fight_control) used.push_back(b->key_hint);
      }
  };
  for (int n = 0; n < e->scene_count(); ++n) {
    if (!e->load_now(n)) continue;
    run_frames(*e, 1);
    collect();
    // The settings panel where the scene has one, and the picture panel over it.
    for (const char* name : {"SettingsButton", "PictureToggle"})
      if (eng::GameObject* open = e->scene()->find(name)) {
        open->get<eng::Button>()->press();
        run_frames(*e, 1);
        collect();
      }
  }
  ASSERT_FALSE(used.empty());
  for (const auto& c : game::settings::kControls)
    for (const std::string& key : used)
      EXPECT_NE(game::settings::bind_key(*e, c.name, key), "") << c.name << " on " << key;
}

TEST(Settings, BadStoredValuesReadAsTheirDefaultsWithOneLineEach) {
  test::TempDir dir;
  const std::string save = dir.file("prefs.sqlite3");
  {
    auto e = test::game_engine_on_save(save);
    e->prefs().set_record("settings", "music_volume", "7");
    e->prefs().set_record("settings", "fullscreen", "maybe");
    e->prefs().set_record("settings", "key.kick", "Banana");
    // Read by the rules a binding keeps: two controls on one key, a menu's key.
    e->prefs().set_record("settings", "key.punch", "K");
    e->prefs().set_record("settings", "key.flip_kick", "Escape");
    e->prefs().set_record("settings", "key.leg_sweep", "N");  // a good one stays
    e->prefs().set_record("settings", "text_size", "130");
    e->prefs().set_record("settings", "captions", "sure");
  }
  auto e = test::game_engine_on_save(save);
  const auto& log = e->log().history();
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("settings:", 0) == 0; }),
            7);
  EXPECT_EQ(value(*e, "setting.key.punch"), "J");
  EXPECT_EQ(value(*e, "setting.key.flip_kick"), "I");
  EXPECT_EQ(value(*e, "setting.key.leg_sweep"), "N");
  EXPECT_EQ(value(*e, "setting.music_volume"), "1");
  EXPECT_EQ(value(*e, "setting.text_size"), "100");
  EXPECT_EQ(value(*e, "setting.captions"), "false");
  EXPECT_NE(eng::names().set(*e, "setting.text_size", "120"), "");
  EXPECT_EQ(eng::names().set(*e, "setting.text_size", "125"), "");
  EXPECT_EQ(value(*e, "setting.fullscreen"), "false");
  EXPECT_EQ(value(*e, "setting.key.kick"), "K");
  EXPECT_NE(eng::names().set(*e, "setting.effects_volume", "1.5"), "");
  EXPECT_EQ(eng::names().set(*e, "setting.effects_volume", "0.5"), "");
  EXPECT_FLOAT_EQ(e->mixer().volume(eng::Bus::Effects), 0.5f);
}

// Reduced motion starts from what the system asks (the browser's wish) until the
// player chooses; RESET goes back to the system's wish. Every other new setting is off.
TEST(Settings, ReducedMotionFollowsTheSystemUntilThePlayerChooses) {
  for (bool system : {false, true}) {
    auto e = test::game_engine();
    e->app().prefers_reduced_motion = system;
    EXPECT_EQ(game::settings::reduced_motion(*e), system);
    game::settings::set_reduced_motion(*e, !system);
    EXPECT_EQ(game::settings::reduced_motion(*e), !system);
    game::settings::reset(*e);
    EXPECT_EQ(game::settings::reduced_motion(*e), system);
    EXPECT_FALSE(game::settings::power_toggle(e->prefs()) || game::settings::captions(e->prefs()) ||
                 game::settings::high_contrast(e->prefs()));
    EXPECT_EQ(game::settings::text_size(e->prefs()), 100);
  }
}

// The 3D view's quality: stored, put on the engine for the desktop to follow, kept
// across a restart; out-of-range values refused, bad stored ones read as defaults.
TEST(Settings, TheViewsQualityReachesTheEngineAndRefusesBadValues) {
  test::TempDir dir;
  const std::string save = dir.file("prefs.sqlite3");
  {
    auto e = test::game_engine_on_save(save);
    EXPECT_EQ(value(*e, "setting.scale_floor"), "0.5");
    EXPECT_EQ(value(*e, "setting.antialias"), "auto");
    EXPECT_EQ(eng::names().set(*e, "setting.scale_ceiling", "0.7"), "");
    EXPECT_EQ(eng::names().set(*e, "setting.scale_fixed", "0.8"), "");
    EXPECT_EQ(eng::names().set(*e, "setting.antialias", "off"), "");
    for (const auto& [name, bad] : std::vector<std::pair<std::string, std::string>>{
             {"setting.scale_floor", "0.4"}, {"setting.scale_floor", "0"}, {"setting.scale_ceiling", "1.5"},
             {"setting.scale_fixed", "0.2"}, {"setting.scale_fixed", "abc"}, {"setting.antialias", "yes"}})
      EXPECT_NE(eng::names().set(*e, name, bad), "") << name << " " << bad;
    const eng::ViewQuality& q = e->app().view_quality;
    EXPECT_FLOAT_EQ(q.scale_ceiling, 0.7f);
    EXPECT_FLOAT_EQ(q.scale_fixed, 0.8f);
    EXPECT_EQ(q.antialias, eng::ViewQuality::Antialias::Off);
    e->prefs().set_record("settings", "scale_floor", "2");
  }
  auto e = test::game_engine_on_save(save);
  const eng::ViewQuality& q = e->app().view_quality;
  EXPECT_FLOAT_EQ(q.scale_floor, 0.5f);  // the bad stored value reads as the default
  EXPECT_FLOAT_EQ(q.scale_ceiling, 0.7f);
  EXPECT_EQ(q.antialias, eng::ViewQuality::Antialias::Off);
  game::settings::reset(*e);
  EXPECT_FLOAT_EQ(e->app().view_quality.scale_fixed, 0.0f);
  EXPECT_EQ(e->app().view_quality.antialias, eng::ViewQuality::Antialias::Auto);
}

// The picture panel, reached by a tap or its key from the settings, steps each of the
// 3D view's limits and keeps them in order, on the main menu and over the pause panel.
TEST(Settings, ThePicturePanelSetsTheViewsQualityByPointerAndKeys) {
  struct Step {
    const char* input;  // a console line: a tap on a button or a key
    const char* floor;
    const char* ceiling;
    const char* fixed;
    const char* antialias;
    const char* shown;  // the button or text that shows the change, and what it reads
    const char* reads;
  };
  static constexpr Step kSteps[] = {
      {"tap ScaleFloorUp", "0.6", "1", "0", "auto", "ScaleFloorValue", "60%"},
      {"key 2", "0.7", "1", "0", "auto", "ScaleFloorValue", "70%"},
      {"key 1", "0.6", "1", "0", "auto", "ScaleFloorValue", "60%"},
      {"key 1", "0.5", "1", "0", "auto", "ScaleFloorValue", "50%"},
      {"key 1", "0.5", "1", "0", "auto", "ScaleFloorValue", "50%"},  // held at the lowest
      {"key 4", "0.5", "1", "0", "auto", "ScaleCeilingValue", "100%"},  // held at the whole window
      {"tap ScaleCeilingDown", "0.5", "0.9", "0", "auto", "ScaleCeilingValue", "90%"},
      {"key 3", "0.5", "0.8", "0", "auto", "ScaleCeilingValue", "80%"},
      {"key 2", "0.6", "0.8", "0", "auto", "ScaleFloorValue", "60%"},
      {"key 2", "0.7", "0.8", "0", "auto", "ScaleFloorValue", "70%"},
      {"key 2", "0.8", "0.8", "0", "auto", "ScaleFloorValue", "80%"},
      {"key 2", "0.8", "0.8", "0", "auto", "ScaleFloorValue", "80%"},  // never above the highest
      {"key 3", "0.7", "0.7", "0", "auto", "ScaleFloorValue", "70%"},  // the highest brings the lowest down
      {"tap ScaleFixedToggle", "0.7", "0.7", "0.7", "auto", "ScaleFixedToggle", "70%"},
      {"key F", "0.7", "0.7", "0.6", "auto", "ScaleFixedToggle", "60%"},
      {"key F", "0.7", "0.7", "0.5", "auto", "ScaleFixedToggle", "50%"},
      {"key F", "0.7", "0.7", "0", "auto", "ScaleFixedToggle", "FOLLOWS"},
      {"key M", "0.7", "0.7", "0", "on", "AntialiasToggle", "ON"},
      {"tap AntialiasToggle", "0.7", "0.7", "0", "off", "AntialiasToggle", "OFF"},
      {"key M", "0.7", "0.7", "0", "auto", "AntialiasToggle", "AUTO"},
      {"key F", "0.7", "0.7", "0.7", "auto", "PictureToggle", "70%"},
  };
  for (const int scene : {0, 3}) {
    SCOPED_TRACE(scene);
    game::reset_program_state();
    auto e = test::game_engine();
    e->prefs().set_int("Once", 1);
    app::Console console{*e};
    ASSERT_TRUE(e->load_now(scene));
    run_frames(*e, 3);
    if (scene == 3) { ASSERT_EQ(console.run("key Escape"), "PauseButton"); }
    ASSERT_EQ(console.run("key S"), scene == 3 ? "PauseSettings" : "SettingsButton");
    EXPECT_EQ(shows(*e, "PictureToggle"), "AUTO");
    // The settings panel's keys under the picture panel answer nothing while it covers them.
    ASSERT_EQ(console.run("key V"), "PictureToggle");
    EXPECT_EQ(console.run("shown PicturePanel"), "true");
    EXPECT_EQ(console.run("tap MusicDown"), "nothing");
    for (const Step& s : kSteps) {
      SCOPED_TRACE(s.input);
      EXPECT_NE(console.run(s.input), "nothing");
      EXPECT_EQ(value(*e, "setting.scale_floor"), s.floor);
      EXPECT_EQ(value(*e, "setting.scale_ceiling"), s.ceiling);
      EXPECT_EQ(value(*e, "setting.scale_fixed"), s.fixed);
      EXPECT_EQ(value(*e, "setting.antialias"), s.antialias);
      EXPECT_EQ(shows(*e, s.shown), s.reads);
    }
    EXPECT_FLOAT_EQ(e->app().view_quality.scale_fixed, 0.7f);
    EXPECT_FLOAT_EQ(e->mixer().volume(eng::Bus::Music), 1.0f);
    // Esc leaves the picture for the settings, whose button reads the fixed scale.
    EXPECT_EQ(console.run("key Escape"), "PictureBack");
    EXPECT_EQ(console.run("shown PicturePanel"), "false");
    EXPECT_EQ(console.run("shown SettingsPanel"), "true");
    EXPECT_EQ(shows(*e, "PictureToggle"), "70%");
  }
}

// The fight's first second: its music, the crowd's murmur and the announcer's call.
// With the effects volume at 0 the music is all that sounds, and at music volume 0
// nothing does.
TEST(Settings, TheVolumesReachTheMix) {
  auto loudest = [](float music, float effects) {
    auto e = test::game_engine();
    eng::names().set(*e, "setting.music_volume", eng::format_value(music));
    eng::names().set(*e, "setting.effects_volume", eng::format_value(effects));
    e->load_now(3);
    run_frames(*e, 2);
    std::vector<float> mix(2 * 48000);
    e->mixer().render(*e->scene(), mix.data(), 48000, e->mixer().clock());
    float peak = 0.0f;
    for (float s : mix) peak = std::max(peak, std::abs(s));
    return peak;
  };
  const float music_alone = loudest(1.0f, 0.0f);
  ASSERT_GT(music_alone, 0.0f);
  EXPECT_NEAR(loudest(0.5f, 0.0f), music_alone * 0.5f, music_alone * 0.01f);
  EXPECT_EQ(loudest(0.0f, 0.0f), 0.0f);
  EXPECT_GT(loudest(0.0f, 1.0f), 0.0f);  // the arena still sounds without music
}

}  // namespace
