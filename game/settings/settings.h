#pragma once
// The player's own settings: the two volumes, the window mode, the key badges, the
// fight controls' keys (player 1's, and player 2's block for a versus fight), the 3D view's quality (its scale's floor and ceiling, a fixed
// scale, anti-aliasing), and the ways to make the game playable for more players
// (POWER as a toggle, reduced motion, captions, text size, high contrast). They live
// in the save's "settings" table, apart from the progress keys, and the store is
// their one owner: every read goes to it (reads are from memory), so nothing here can
// drift from what is saved.
//
//   settings::set_music_volume(engine, 0.5f);       // stored and heard at once
//   settings::key_for(engine.prefs(), "punch");     // "J"
//
// A stored value that is out of range or not a key name reads as its default, with
// one debug log line the first time it is seen.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/application.h"

namespace eng {
class Engine;
class PrefStore;
class Scene;
}  // namespace eng

namespace game::settings {

/// A fight control the player can put on another key.
struct Control {
  const char* name;         ///< the console's setting.key.NAME
  const char* object;       ///< the fight button the key presses
  const char* label;        ///< as the settings panel shows it
  const char* default_key;  ///< a key name as SDL spells it, or a badge that stands for both keys ("Shift")
};

inline constexpr Control kControls[] = {
    {"punch", "R_punch", "PUNCH", "J"},
    {"kick", "Kick", "KICK", "K"},
    {"power", "Combo", "POWER", "Shift"},
    {"jab_cross", "JabCross", "JAB CROSS", "U"},
    {"flip_kick", "flipKick", "FLIP KICK", "I"},
    {"leg_sweep", "LegSweep", "LEG SWEEP", "O"},
    {"last_kick", "superKick", "LAST KICK", "L"},
    {"uppercut", "SurpriseUpperCut", "UPPERCUT", "Y"},
    {"forward", "Proceed", "FORWARD", "D"},
    {"back", "Retreat", "BACK", "A"},
    {"car", "btn", "CAR", "C"},
};
/// Player 2's block, robot B's controls in a versus fight, on the arrows and the
/// keypad: nothing a fight or a panel over one answers, and far from player 1's hands.
/// The same rules hold as for player 1's keys, and where the two players' keys meet
/// (a key player 1 had before the block existed), player 1's key stands and player
/// 2's control is left without one until it gets another.
inline constexpr Control kPlayerTwoControls[] = {
    {"p2_punch", "P2_Punch", "P2 PUNCH", "Keypad 1"},
    {"p2_kick", "P2_Kick", "P2 KICK", "Keypad 2"},
    {"p2_inverted_kick", "P2_InvertedKick", "P2 INVERTED KICK", "Keypad 3"},
    {"p2_leg_sweep", "P2_LegSweep", "P2 LEG SWEEP", "Keypad 0"},
    {"p2_forward", "P2_Forward", "P2 FORWARD", "Left"},
    {"p2_back", "P2_Back", "P2 BACK", "Right"},
};
/// A control of either player by its name; null for none.
const Control* find_control(std::string_view name);

inline constexpr float kDefaultMusicVolume = 1.0f;
inline constexpr float kDefaultEffectsVolume = 1.0f;

float music_volume(const eng::PrefStore& store);
float effects_volume(const eng::PrefStore& store);
bool fullscreen(const eng::PrefStore& store);
bool key_hints(const eng::PrefStore& store);
std::string key_for(const eng::PrefStore& store, std::string_view control);
/// A tap latches POWER until the next punch or kick, instead of POWER held.
bool power_toggle(const eng::PrefStore& store);
/// No view shake, softer flashes, short hit-stops. Unstored, the system's wish decides.
bool reduced_motion(const eng::Engine& engine);
/// The announcer's lines and the crowd's big moments as text on screen.
bool captions(const eng::PrefStore& store);
/// Text on the canvas in percent of its drawn size: 100, 125 or 150.
int text_size(const eng::PrefStore& store);
inline constexpr int kTextSizes[] = {100, 125, 150};
/// Robots, gloves and controls that stand out from what is behind them; health bars
/// told apart by more than colour.
bool high_contrast(const eng::PrefStore& store);
/// The 3D view's scale limits, fixed share (0: it follows the frame time) and
/// anti-aliasing ("auto": on while the frames hold their budget with it).
eng::ViewQuality view_quality(const eng::PrefStore& store);
/// The least share of the window the 3D view may take.
inline constexpr float kLowestViewScale = 0.5f;

// Each setter stores the value and puts it into effect at once. Volumes are held
// to 0..1.
void set_music_volume(eng::Engine& engine, float volume);
void set_effects_volume(eng::Engine& engine, float volume);
void set_fullscreen(eng::Engine& engine, bool on);
void set_key_hints(eng::Engine& engine, bool shown);
void set_power_toggle(eng::Engine& engine, bool on);
void set_reduced_motion(eng::Engine& engine, bool on);
void set_captions(eng::Engine& engine, bool on);
/// A size that is not one of kTextSizes is refused: false, and nothing changes.
bool set_text_size(eng::Engine& engine, int percent);
void set_high_contrast(eng::Engine& engine, bool on);
/// Each scale is a share of the window, 0.5 to 1 (a fixed scale also 0: none); a
/// ceiling below the floor (the browser's pixel budget) pulls the floor down with it.
/// "" when set; otherwise why not, and nothing changes.
std::string set_view_scale(eng::Engine& engine, std::string_view which, float share);
/// "auto", "on" or "off".
std::string set_antialias(eng::Engine& engine, std::string_view mode);
/// "" when bound; otherwise why not (not a key name, kept for the menus, or already
/// another control's key, either player's), and nothing changes.
std::string bind_key(eng::Engine& engine, std::string_view control, std::string_view key);
/// Every setting back to its default.
void reset(eng::Engine& engine);

/// The settings that change what a fight does with the same input (each control's
/// key, both players', POWER as a toggle), as they read now: NAME VALUE pairs of the settings
/// table. A round's tape keeps them, so that its replay plays by them.
std::vector<std::pair<std::string, std::string>> fight_settings(const eng::PrefStore& store);
/// Stores such pairs back (a replay does, into its sandbox); apply() puts them into effect.
void store_fight_settings(eng::PrefStore& store, const std::vector<std::pair<std::string, std::string>>& settings);

/// Whether `key` is a key name as SDL spells it ("J", "Left Shift", "Keypad 4") or
/// one of the badges that stand for both keys of a kind ("Shift", "Ctrl", "Alt").
bool is_key_name(std::string_view key);

/// Puts the stored settings into effect on the engine (mixer, window) and on the
/// active scene (key badges, the fight buttons' keys).
void apply(eng::Engine& engine);
/// The scene part of apply(): its canvas's badges and both players' fight buttons' keys.
void apply_to_scene(eng::Scene& scene);

/// The console's names "setting.music_volume", "setting.effects_volume",
/// "setting.fullscreen", "setting.key_hints", "setting.key.CONTROL" (player 2's as "p2_..."),
/// "setting.power_toggle", "setting.reduced_motion", "setting.captions",
/// "setting.text_size", "setting.high_contrast", "setting.scale_floor",
/// "setting.scale_ceiling", "setting.scale_fixed" and "setting.antialias", and F11's
/// toggle kept as the player's choice.
void install(eng::Engine& engine);

}  // namespace game::settings
