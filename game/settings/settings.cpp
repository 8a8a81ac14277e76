/*
 * Keeps the player's choices as text records in one table of the engine's preference store and
 * turns them into usable values. Readers parse a record on each call and fall back to a default
 * when it is absent or unusable. Setters check or clamp, write the record and then call apply,
 * which reads the store again and pushes the results to the mixer, the window and the active
 * scene, so a value must be stored before it is applied. Keys are resolved as a set for each
 * player, player 1 first, because whether one key holds depends on the others. install logs
 * unusable records, adds the console names and applies what is stored.
 */
#include "game/settings/settings.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <span>

#include "engine/engine.h"
#include "engine/services/static_value.h"
#include "engine/ui/key_names.h"
#include "engine/ui/widgets.h"

namespace game::settings {

namespace {

// These strings are the saved record names and also the endings of the console's "setting." names,
// so changing one orphans the value a player has already saved.
constexpr std::string_view kTable = "settings";
constexpr std::string_view kMusic = "music_volume";
constexpr std::string_view kEffects = "effects_volume";
constexpr std::string_view kFullscreen = "fullscreen";
constexpr std::string_view kKeyHints = "key_hints";
constexpr std::string_view kPowerToggle = "power_toggle";
constexpr std::string_view kReducedMotion = "reduced_motion";
constexpr std::string_view kCaptions = "captions";
constexpr std::string_view kTextSize = "text_size";
constexpr std::string_view kHighContrast = "high_contrast";
constexpr std::string_view kScaleFloor = "scale_floor";
constexpr std::string_view kScaleCeiling = "scale_ceiling";
constexpr std::string_view kScaleFixed = "scale_fixed";
constexpr std::string_view kAntialias = "antialias";

// Gives "key.punch" for "punch". store_fight_settings recognises key records by this same "key."
// prefix, so the two must change together.
std::string key_record(std::string_view control) { return "key." + std::string(control); }

std::optional<std::string> stored(const eng::PrefStore& store, std::string_view name) {
  return store.get_record(kTable, name);
}

// Nothing is clamped on reading: a stored 1.5 gives no value, and the caller's default stands in.
std::optional<float> volume_from(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const auto v = eng::parse_float(*text);
  // The range is tested as "not inside" rather than "below or above", so that a NaN, which fails
  // both comparisons, is refused as well.
  if (!v || !(*v >= 0.0f && *v <= 1.0f)) return std::nullopt;
  return v;
}

// A share of the window for the 3D view; a fixed one may also be 0 (none).
std::optional<float> share_from(const std::optional<std::string>& text, bool zero_allowed) {
  if (!text) return std::nullopt;
  const auto v = eng::parse_float(*text);
  // With the floor at 0.5, a share of 0.4 is refused for each scale, while 0 passes only where
  // zero_allowed is set. The negated test refuses a NaN here too.
  if (!v || !((*v >= kLowestViewScale && *v <= 1.0f) || (zero_allowed && *v == 0.0f))) return std::nullopt;
  return v;
}

// Only the exact lower-case words are accepted. They must stay in step with antialias_name, whose
// output is stored and read back through here.
std::optional<eng::ViewQuality::Antialias> antialias_from(const std::optional<std::string>& text) {
  using A = eng::ViewQuality::Antialias;
  if (!text) return std::nullopt;
  if (*text == "auto") return A::Auto;
  if (*text == "on") return A::On;
  if (*text == "off") return A::Off;
  return std::nullopt;
}

const char* antialias_name(eng::ViewQuality::Antialias a) {
  using A = eng::ViewQuality::Antialias;
  return a == A::On ? "on" : a == A::Off ? "off" : "auto";
}

// An absent record and one that does not parse both come back empty, so callers that must tell
// them apart, as install does, look at the record first.
std::optional<bool> flag_from(const std::optional<std::string>& text) {
  return text ? eng::parse_bool(*text) : std::nullopt;
}

std::optional<int> text_size_from(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const auto v = eng::parse_int(*text);
  // Membership in the list decides, not a range: 110 lies between 100 and 125 and is still
  // refused.
  if (!v || std::find(std::begin(kTextSizes), std::end(kTextSizes), *v) == std::end(kTextSizes)) return std::nullopt;
  return v;
}

// Two keys or badges that one key press would match: "Shift" stands for both shift
// keys, so it and "Left Shift" cannot both be bound.
bool keys_overlap(std::string_view a, std::string_view b) {
  // Asked both ways round because either argument may be the badge and the other the single key.
  return eng::badge_names_key(a, b) || eng::badge_names_key(b, a);
}

// Keys the screens keep for themselves: every key a screen's own button answers (the
// pause, win, defeat, unlock and training panels, the move shop, the menus and this
// panel), Esc and Enter, F11 for the window. A fight control on one of them would
// press two buttons at once.
constexpr std::string_view kKept[] = {"Esc", "Enter", "F11", "Space", "Backspace", "G", "H", "Q", "M", "S",
                                      "R", "W", "P", "V", "T", "B", "F", "X", "1", "2", "3", "4"};
// The arrows press nothing in a fight or on a panel over one (only the selection's
// carousel takes them): player 2's block has them, player 1's keys stay off them as
// they always have.
constexpr std::string_view kArrows[] = {"Left", "Right", "Up", "Down"};

enum class Player { One, Two };

// Compares by overlap, not equality, so a badge in the list also keeps the single keys it stands
// for. The arrows are refused to player 1 only, since player 2's defaults use "Left" and "Right".
bool reserved(std::string_view key, Player p) {
  for (std::string_view kept : kKept)
    if (keys_overlap(kept, key)) return true;
  if (p == Player::One)
    for (std::string_view arrow : kArrows)
      if (keys_overlap(arrow, key)) return true;
  return false;
}

// The order of this span is the index order of PlayerKeys and of what keys_of returns; callers
// pair the two by position.
std::span<const Control> controls_of(Player p) {
  if (p == Player::One) return kControls;
  return kPlayerTwoControls;
}

// One player's keys as they stand, read by the rules that binding keeps: a stored key
// that is not a key, is kept for the screens, meets a key of `taken` (the other
// player's) or would share a press with another control's key reads as its control's
// default. A default that meets `taken` leaves its control without a key ("").
struct PlayerKeys {
  // One entry for each control, in the order of controls_of.
  std::vector<std::string> key;
  // True also when nothing is stored, so false always means that a record exists and was not used
  // as it stands. install relies on this when it quotes the record.
  std::vector<bool> stored_good;
};

// An empty list meets nothing, which is how player 1 is read without regard to player 2.
bool meets(std::string_view key, const std::vector<std::string>& taken) {
  return std::any_of(taken.begin(), taken.end(), [&](const std::string& t) { return keys_overlap(t, key); });
}

// Works in passes over the whole set: pick a candidate for each control, judge clashes, replace
// the losers by defaults, check the result again, then give way to `taken`.
PlayerKeys player_keys(const eng::PrefStore& s, Player p, const std::vector<std::string>& taken) {
  const std::span<const Control> controls = controls_of(p);
  const std::size_t n = controls.size();
  PlayerKeys k{std::vector<std::string>(n), std::vector<bool>(n, false)};
  std::vector<std::optional<std::string>> stored_key(n);
  for (std::size_t i = 0; i < n; ++i) {
    stored_key[i] = stored(s, key_record(controls[i].name));
    const bool usable =
        stored_key[i] && is_key_name(*stored_key[i]) && !reserved(*stored_key[i], p) && !meets(*stored_key[i], taken);
    // An unusable record is replaced by the default before clashes are judged, so a bad name
    // cannot push another control off its key.
    k.key[i] = usable ? *stored_key[i] : controls[i].default_key;
  }
  // Judges against the untouched candidates and replaces nothing yet, so the outcome does not
  // depend on the order of the controls. With punch stored as "K" and kick unstored, both
  // candidates are "K": punch loses its record and returns to "J", while kick counts as good.
  // Punch on "K" with kick on "J" is a clean swap, and both stay.
  for (std::size_t i = 0; i < n; ++i) {
    bool clash = false;
    for (std::size_t j = 0; j < n; ++j)
      if (j != i && keys_overlap(k.key[i], k.key[j])) clash = true;
    k.stored_good[i] = !stored_key[i] || (k.key[i] == *stored_key[i] && !clash);
  }
  // Falling back can create a new clash. Say punch is stored as "K", and kick and jab_cross both
  // as "U": the last two lose and return to "K" and "U", kick now meets punch's good "K", and the
  // check below puts the whole set on defaults.
  for (std::size_t i = 0; i < n; ++i)
    if (!k.stored_good[i]) k.key[i] = controls[i].default_key;
  // A default that now meets a good stored key: no assignment to trust, all defaults.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (keys_overlap(k.key[i], k.key[j]))
        for (std::size_t m = 0; m < n; ++m) k.key[m] = controls[m].default_key;
  // Stored keys that meet `taken` were dropped in the first pass, so what is cleared here is a
  // default. With player 1's punch stored as "Keypad 0", an unstored p2_leg_sweep ends without a
  // key.
  for (std::string& key : k.key)
    if (meets(key, taken)) key.clear();
  return k;
}

// Player 1's keys are read on their own, exactly as before there was a second player;
// player 2's give way to them.
std::vector<std::string> keys_of(const eng::PrefStore& s, Player p) {
  // Player 1's set is needed even when player 2's is asked for, as it is the `taken` list that
  // player 2 must avoid.
  std::vector<std::string> one = player_keys(s, Player::One, {}).key;
  return p == Player::One ? one : player_keys(s, Player::Two, one).key;
}

// `control` points into the constant control tables, so it stays valid for the whole program. When
// it is null, `player` and `index` carry no meaning.
struct Found {
  const Control* control = nullptr;
  Player player = Player::One;
  std::size_t index = 0;
};
// Searches player 1's table first. The names are distinct across the two tables, so a name leads
// to one control.
Found find(std::string_view name) {
  for (Player p : {Player::One, Player::Two}) {
    const std::span<const Control> controls = controls_of(p);
    for (std::size_t i = 0; i < controls.size(); ++i)
      if (name == controls[i].name) return {&controls[i], p, i};
  }
  return {};
}

// Only writes the record. The caller must call apply afterwards, which lets reset write many
// records and apply them once.
void store(eng::Engine& engine, std::string_view name, const std::string& value) {
  engine.prefs().set_record(kTable, name, value);
}

// Stores an on / off setting and puts it into effect.
void set_flag(eng::Engine& engine, std::string_view name, bool on) {
  store(engine, name, eng::format_value(on));
  apply(engine);
}

}  // namespace

const Control* find_control(std::string_view name) { return find(name).control; }

bool is_key_name(std::string_view key) {
  if (key.size() == 1) {
    // The cast matters: the character tests are undefined for a negative char, which a byte
    // outside ASCII can be. A lower-case "j" is refused, as it is neither a capital, a digit nor
    // punctuation.
    const auto c = static_cast<unsigned char>(key[0]);
    // SDL spells letter keys in capitals; digits and punctuation as themselves.
    return std::isupper(c) || std::isdigit(c) || (std::ispunct(c) && c != '"');
  }
  static constexpr std::string_view kNamed[] = {
      "Return", "Escape", "Backspace", "Tab", "Space", "CapsLock", "PrintScreen", "ScrollLock", "Pause", "Insert",
      "Home", "PageUp", "Delete", "End", "PageDown", "Right", "Left", "Down", "Up", "Numlock", "Menu",
      "Left Ctrl", "Left Shift", "Left Alt", "Left GUI", "Right Ctrl", "Right Shift", "Right Alt", "Right GUI",
      "Keypad /", "Keypad *", "Keypad -", "Keypad +", "Keypad Enter", "Keypad .",
      // Badges that stand for both keys of a kind, as the fight's defaults use them.
      "Shift", "Ctrl", "Alt", "Esc", "Enter"};
  if (std::find(std::begin(kNamed), std::end(kNamed), key) != std::end(kNamed)) return true;
  // The number is printed again and compared with the text, so one key has one spelling: "F1"
  // passes, "F01" parses to 1 but prints as "1" and fails, and "F13" is out of range. The prefix
  // test comes first, so the later substr never starts past the end of a short key.
  auto numbered = [&](std::string_view prefix, int lo, int hi) {
    if (key.substr(0, prefix.size()) != prefix) return false;
    const auto n = eng::parse_int(key.substr(prefix.size()));
    return n && *n >= lo && *n <= hi && std::to_string(*n) == key.substr(prefix.size());
  };
  return numbered("F", 1, 12) || numbered("Keypad ", 0, 9);
}

float music_volume(const eng::PrefStore& s) { return volume_from(stored(s, kMusic)).value_or(kDefaultMusicVolume); }
float effects_volume(const eng::PrefStore& s) {
  return volume_from(stored(s, kEffects)).value_or(kDefaultEffectsVolume);
}
bool fullscreen(const eng::PrefStore& s) { return flag_from(stored(s, kFullscreen)).value_or(false); }
bool key_hints(const eng::PrefStore& s) { return flag_from(stored(s, kKeyHints)).value_or(true); }
bool power_toggle(const eng::PrefStore& s) { return flag_from(stored(s, kPowerToggle)).value_or(false); }
// Takes the engine rather than the store because its fallback is the system's preference, held by
// the application. A stored choice, true or false, wins over it.
bool reduced_motion(const eng::Engine& e) {
  return flag_from(stored(e.prefs(), kReducedMotion)).value_or(e.app().prefers_reduced_motion);
}
bool captions(const eng::PrefStore& s) { return flag_from(stored(s, kCaptions)).value_or(false); }
int text_size(const eng::PrefStore& s) { return text_size_from(stored(s, kTextSize)).value_or(100); }
bool high_contrast(const eng::PrefStore& s) { return flag_from(stored(s, kHighContrast)).value_or(false); }

// Each field falls back on its own, so one bad record does not discard the others. The floor and
// ceiling are not compared here; a ceiling below the floor is passed on as stored.
eng::ViewQuality view_quality(const eng::PrefStore& s) {
  const eng::ViewQuality defaults;
  eng::ViewQuality q;
  q.scale_floor = share_from(stored(s, kScaleFloor), false).value_or(defaults.scale_floor);
  q.scale_ceiling = share_from(stored(s, kScaleCeiling), false).value_or(defaults.scale_ceiling);
  q.scale_fixed = share_from(stored(s, kScaleFixed), true).value_or(defaults.scale_fixed);
  q.antialias = antialias_from(stored(s, kAntialias)).value_or(defaults.antialias);
  return q;
}

// Empty for an unknown control, and also for a control of player 2 that had to give way to player
// 1's key.
std::string key_for(const eng::PrefStore& s, std::string_view control) {
  const Found f = find(control);
  if (!f.control) return {};
  // The whole set is resolved for a single key, because the stored record alone does not tell
  // whether it survives the clash rules.
  return keys_of(s, f.player)[f.index];
}

// Out-of-range volumes are clamped here, so 1.5 is stored as 1; the console refuses the same
// number before it gets this far.
void set_music_volume(eng::Engine& engine, float volume) {
  store(engine, kMusic, eng::format_value(std::clamp(volume, 0.0f, 1.0f)));
  apply(engine);
}
void set_effects_volume(eng::Engine& engine, float volume) {
  store(engine, kEffects, eng::format_value(std::clamp(volume, 0.0f, 1.0f)));
  apply(engine);
}
void set_fullscreen(eng::Engine& engine, bool on) { set_flag(engine, kFullscreen, on); }
void set_key_hints(eng::Engine& engine, bool shown) { set_flag(engine, kKeyHints, shown); }
void set_power_toggle(eng::Engine& engine, bool on) { set_flag(engine, kPowerToggle, on); }
void set_reduced_motion(eng::Engine& engine, bool on) { set_flag(engine, kReducedMotion, on); }
void set_captions(eng::Engine& engine, bool on) { set_flag(engine, kCaptions, on); }
void set_high_contrast(eng::Engine& engine, bool on) { set_flag(engine, kHighContrast, on); }
bool set_text_size(eng::Engine& engine, int percent) {
  // Checked by the function that reads the record back, so a size that the reader would reject is
  // never stored.
  if (!text_size_from(std::to_string(percent))) return false;
  store(engine, kTextSize, std::to_string(percent));
  apply(engine);
  return true;
}

std::string set_view_scale(eng::Engine& engine, std::string_view which, float share) {
  // `which` doubles as the record name, so it is matched against the three known scales before
  // anything is written.
  const bool fixed = which == kScaleFixed;
  if (!fixed && which != kScaleFloor && which != kScaleCeiling) return "no scale named " + std::string(which);
  // Tests the formatted text rather than the float, since that text is what a later read will
  // parse.
  if (!share_from(eng::format_value(share), fixed))
    return "setting." + std::string(which) + (fixed ? " takes 0 or a number from 0.5 to 1" : " takes a number from 0.5 to 1");
  store(engine, which, eng::format_value(share));
  apply(engine);
  return {};
}

std::string set_antialias(eng::Engine& engine, std::string_view mode) {
  if (!antialias_from(std::string(mode))) return "setting.antialias takes auto, on or off";
  store(engine, kAntialias, std::string(mode));
  apply(engine);
  return {};
}

// Refuses a taken key instead of swapping. With the defaults, punch to "K" returns "K is already
// KICK"; a swap has to pass through a third, free key.
std::string bind_key(eng::Engine& engine, std::string_view control, std::string_view key) {
  const Found f = find(control);
  if (!f.control) return "no control named " + std::string(control);
  if (!is_key_name(key)) return std::string(key) + " is not a key name";
  if (reserved(key, f.player)) return std::string(key) + " is kept for the menus";
  for (Player p : {Player::One, Player::Two}) {
    // Compares with the keys in effect, not the raw records, so defaults block a key as well. Both
    // players are checked, although reading would let player 1 win over player 2.
    const std::vector<std::string> keys = keys_of(engine.prefs(), p);
    const std::span<const Control> controls = controls_of(p);
    // The control's own key is skipped by address, which works because find returns pointers into
    // these same tables. This lets POWER go from "Shift" to "Left Shift", which overlap.
    for (std::size_t i = 0; i < controls.size(); ++i)
      if (&controls[i] != f.control && keys_overlap(keys[i], key))
        return std::string(key) + " is already " + controls[i].label;
  }
  store(engine, key_record(control), std::string(key));
  apply(engine);
  return {};
}

// Writes out the keys in effect, defaults included, so the pairs do not depend on the defaults of
// whoever reads them. A control without a key is listed too: its blank value is no key name, reads
// as the default, and gives way again to the same player 1 keys.
std::vector<std::pair<std::string, std::string>> fight_settings(const eng::PrefStore& s) {
  std::vector<std::pair<std::string, std::string>> out;
  for (Player p : {Player::One, Player::Two}) {
    const std::vector<std::string> keys = keys_of(s, p);
    for (std::size_t i = 0; i < keys.size(); ++i) out.emplace_back(key_record(controls_of(p)[i].name), keys[i]);
  }
  out.emplace_back(std::string(kPowerToggle), eng::format_value(power_toggle(s)));
  return out;
}

// Takes just the names that fight_settings produces, so a pair naming a volume or the window mode
// is ignored. Nothing is applied here.
void store_fight_settings(eng::PrefStore& store, const std::vector<std::pair<std::string, std::string>>& settings) {
  for (const auto& [name, value] : settings)
    if (name == kPowerToggle || name.starts_with("key.")) store.set_record(kTable, name, value);
}

// Writes each default as a record rather than removing records, and goes through store instead of
// the setters so that apply runs once, at the end.
void reset(eng::Engine& engine) {
  store(engine, kMusic, eng::format_value(kDefaultMusicVolume));
  store(engine, kEffects, eng::format_value(kDefaultEffectsVolume));
  store(engine, kFullscreen, eng::format_value(false));
  store(engine, kKeyHints, eng::format_value(true));
  store(engine, kPowerToggle, eng::format_value(false));
  // Back to the system's wish, not to a choice of ours.
  store(engine, kReducedMotion, eng::format_value(engine.app().prefers_reduced_motion));
  store(engine, kCaptions, eng::format_value(false));
  store(engine, kTextSize, "100");
  store(engine, kHighContrast, eng::format_value(false));
  const eng::ViewQuality defaults;
  store(engine, kScaleFloor, eng::format_value(defaults.scale_floor));
  store(engine, kScaleCeiling, eng::format_value(defaults.scale_ceiling));
  store(engine, kScaleFixed, eng::format_value(defaults.scale_fixed));
  store(engine, kAntialias, antialias_name(defaults.antialias));
  for (Player p : {Player::One, Player::Two})
    for (const Control& c : controls_of(p)) store(engine, key_record(c.name), c.default_key);
  apply(engine);
}

// Needs no particular scene: a missing canvas is skipped, and so is a control whose object is
// absent or has no button, such as player 2's block outside a versus fight.
void apply_to_scene(eng::Scene& scene) {
  const eng::PrefStore& s = scene.engine().prefs();
  if (auto* canvas = scene.find_component<eng::Canvas>()) {
    canvas->show_key_hints = key_hints(s);
    // The cast comes before the division because 125 / 100 in integers would give 1 instead of
    // 1.25.
    canvas->text_scale = static_cast<float>(text_size(s)) / 100.0f;
    canvas->high_contrast = high_contrast(s);
    canvas->reduced_motion = reduced_motion(scene.engine());
  }
  for (Player p : {Player::One, Player::Two}) {
    const std::vector<std::string> keys = keys_of(s, p);
    const std::span<const Control> controls = controls_of(p);
    for (std::size_t i = 0; i < controls.size(); ++i)
      if (eng::GameObject* o = scene.find_any(controls[i].object))
        if (auto* b = o->get<eng::Button>()) {
          b->key_hint = keys[i];
          b->pad_badge = controls[i].default_key;  // the gamepad keeps its buttons
        }
  }
}

// Puts the whole set into effect whichever setting changed, so a setter need not know what its
// record touches. Without an active scene, the scene part is left out.
void apply(eng::Engine& engine) {
  const eng::PrefStore& s = engine.prefs();
  engine.mixer().set_volume(eng::Bus::Music, music_volume(s));
  engine.mixer().set_volume(eng::Bus::Effects, effects_volume(s));
  engine.app().set_fullscreen(fullscreen(s));
  engine.app().view_quality = view_quality(s);
  if (eng::Scene* scene = engine.scene()) apply_to_scene(*scene);
}

namespace {
// The console's setting.* names, on whichever engine asks: added to the one registry
// of names once for the program.
void add_console_names() {
  // The closures keep `name` as a view, so it must refer to text that lives as long as the
  // registry; the constants at the top do. They take the engine as an argument and hold none.
  auto number = [](std::string_view name, float (*get)(const eng::PrefStore&), void (*set)(eng::Engine&, float)) {
    eng::names().add("setting." + std::string(name),
                     {[get](const eng::Engine& e) { return eng::Reading{true, eng::format_value(get(e.prefs()))}; },
                      [name, set](eng::Engine& e, std::string_view text) {
                        const auto v = eng::parse_float(text);
                        // Checks the range before the setter would clamp, so that a mistyped
                        // volume gets an answer instead of a silent 1.
                        if (!v || !(*v >= 0.0f && *v <= 1.0f))
                          return "setting." + std::string(name) + " takes a number from 0 to 1";
                        set(e, *v);
                        return std::string();
                      },
                      {}, {}, {}});
  };
  number(kMusic, music_volume, set_music_volume);
  number(kEffects, effects_volume, set_effects_volume);
  using Reads = std::function<bool(const eng::Engine&)>;
  // The reader is a std::function on the engine because reduced_motion needs more than the store;
  // stored_flag wraps the readers that need only the store into the same shape.
  auto flag = [](std::string_view name, Reads get, void (*set)(eng::Engine&, bool)) {
    eng::names().add("setting." + std::string(name),
                     {[get](const eng::Engine& e) { return eng::Reading{true, eng::format_value(get(e))}; },
                      [name, set](eng::Engine& e, std::string_view text) {
                        const auto v = eng::parse_bool(text);
                        if (!v) return "setting." + std::string(name) + " takes true or false";
                        set(e, *v);
                        return std::string();
                      },
                      {}, {}, {}});
  };
  auto stored_flag = [](bool (*get)(const eng::PrefStore&)) {
    return Reads([get](const eng::Engine& e) { return get(e.prefs()); });
  };
  flag(kFullscreen, stored_flag(fullscreen), set_fullscreen);
  flag(kKeyHints, stored_flag(key_hints), set_key_hints);
  flag(kPowerToggle, stored_flag(power_toggle), set_power_toggle);
  flag(kReducedMotion, reduced_motion, set_reduced_motion);
  flag(kCaptions, stored_flag(captions), set_captions);
  flag(kHighContrast, stored_flag(high_contrast), set_high_contrast);
  // Registered by hand because it is an integer whose setter reports refusal through a bool, which
  // fits neither helper.
  eng::names().add("setting." + std::string(kTextSize),
                   {[](const eng::Engine& e) { return eng::Reading{true, std::to_string(text_size(e.prefs()))}; },
                    [](eng::Engine& e, std::string_view text) {
                      const auto v = eng::parse_int(text);
                      if (!v || !set_text_size(e, *v))
                        return "setting." + std::string(kTextSize) + " takes 100, 125 or 150";
                      return std::string();
                    },
                    {}, {}, {}});
  for (std::string_view which : {kScaleFloor, kScaleCeiling, kScaleFixed}) {
    eng::names().add("setting." + std::string(which),
                     {[which](const eng::Engine& e) {
                        const eng::ViewQuality q = view_quality(e.prefs());
                        const float v = which == kScaleFloor ? q.scale_floor : which == kScaleCeiling ? q.scale_ceiling : q.scale_fixed;
                        return eng::Reading{true, eng::format_value(v)};
                      },
                      [which](eng::Engine& e, std::string_view text) {
                        const auto v = eng::parse_float(text);
                        // Only text that is no number is caught here; set_view_scale checks the
                        // range, and its message becomes the console's answer.
                        if (!v) return "setting." + std::string(which) + " takes a number";
                        return set_view_scale(e, which, *v);
                      },
                      {}, {}, {}});
  }
  eng::names().add("setting.antialias",
                   {[](const eng::Engine& e) {
                      return eng::Reading{true, antialias_name(view_quality(e.prefs()).antialias)};
                    },
                    [](eng::Engine& e, std::string_view text) { return set_antialias(e, text); }, {}, {}, {}});
  for (Player p : {Player::One, Player::Two})
    for (const Control& c : controls_of(p)) {
      // Copied into a string so that each closure owns its control's name.
      const std::string control = c.name;
      eng::names().add("setting.key." + control,
                       {[control](const eng::Engine& e) { return eng::Reading{true, key_for(e.prefs(), control)}; },
                        [control](eng::Engine& e, std::string_view text) { return bind_key(e, control, text); }, {}, {},
                        {}});
    }
}
}  // namespace

void install(eng::Engine& engine) {
  // A hand-edited value that is no longer good is said once here and reads as its
  // default from then on.
  const eng::PrefStore& s = engine.prefs();
  // Dereferences the record to quote it, so `good` may be false only when one exists. The loops
  // below test for the record first, and for keys stored_good guarantees it.
  auto check = [&](std::string_view name, bool good) {
    if (!good) engine.log().write("settings: stored " + std::string(name) + " \"" + *stored(s, name) +
                                  "\" is not usable; using its default");
  };
  for (std::string_view v : {kMusic, kEffects})
    if (stored(s, v)) check(v, volume_from(stored(s, v)).has_value());
  for (std::string_view f : {kFullscreen, kKeyHints, kPowerToggle, kReducedMotion, kCaptions, kHighContrast})
    if (stored(s, f)) check(f, flag_from(stored(s, f)).has_value());
  if (stored(s, kTextSize)) check(kTextSize, text_size_from(stored(s, kTextSize)).has_value());
  for (std::string_view v : {kScaleFloor, kScaleCeiling, kScaleFixed})
    if (stored(s, v)) check(v, share_from(stored(s, v), v == kScaleFixed).has_value());
  if (stored(s, kAntialias)) check(kAntialias, antialias_from(stored(s, kAntialias)).has_value());
  // Keys cannot be checked one record at a time, so the resolver runs as it does for play, and
  // player 1's result is handed on for player 2.
  const PlayerKeys one = player_keys(s, Player::One, {});
  for (std::size_t i = 0; i < one.key.size(); ++i) check(key_record(kControls[i].name), one.stored_good[i]);
  const PlayerKeys two = player_keys(s, Player::Two, one.key);
  for (std::size_t i = 0; i < two.key.size(); ++i) {
    check(key_record(kPlayerTwoControls[i].name), two.stored_good[i]);
    // Logged apart from the check above because a control can lose its key with nothing stored:
    // stored_good is then true and no other line would mention it.
    if (two.key[i].empty())
      engine.log().write(std::string("settings: ") + kPlayerTwoControls[i].label + " has no key: player 1 has " +
                         kPlayerTwoControls[i].default_key);
  }

  // A function-local static runs its initialiser once, so a second engine passing through install
  // does not add the names again. The comma expression merely gives the call a value to store.
  static const bool named = (add_console_names(), true);
  (void)named;
  // The callback holds the engine by reference, so the engine must outlive it. It goes through the
  // setter, so a toggle is stored and survives the next apply.
  engine.app().on_fullscreen_toggle = [&engine](bool on) { set_fullscreen(engine, on); };
  apply(engine);
}

}  // namespace game::settings
