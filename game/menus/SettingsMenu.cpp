/*
 * Turns presses on the settings panels into calls to the settings functions, then redraws the
 * controls from the stored values through refresh(). Rebinding a key spans several frames:
 * ChooseKey or ChoosePlayerTwoKey calls listen(), which records the control and its message line,
 * and on_frame waits for the press and passes it to bind_key. While that wait lasts, CloseSettings
 * and close_keys only cancel it, and a second press is needed to close the panel. Handlers work
 * from the store, not from what the widgets show, so the two cannot drift apart through a press.
 */
#include "game/menus/SettingsMenu.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstddef>
#include <span>

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "game/shared/fields.h"
#include "game/settings/settings.h"

namespace game {

const eng::OperationTable& SettingsMenu::operations() const {
  using M = SettingsMenu;
  static const eng::OperationTable table{
      eng::op("OpenSettings", &M::OpenSettings),   eng::op("CloseSettings", &M::CloseSettings),
      eng::op("MusicDown", &M::MusicDown),         eng::op("MusicUp", &M::MusicUp),
      eng::op("EffectsDown", &M::EffectsDown),     eng::op("EffectsUp", &M::EffectsUp),
      eng::op("ToggleFullscreen", &M::ToggleFullscreen), eng::op("ToggleKeyHints", &M::ToggleKeyHints),
      eng::op("ChooseKey", &M::ChooseKey),         eng::op("ResetSettings", &M::ResetSettings),
      eng::op("TogglePowerToggle", &M::TogglePowerToggle), eng::op("ToggleReducedMotion", &M::ToggleReducedMotion),
      eng::op("ToggleCaptions", &M::ToggleCaptions), eng::op("NextTextSize", &M::NextTextSize),
      eng::op("ToggleHighContrast", &M::ToggleHighContrast),
      eng::op("OpenPicture", &M::OpenPicture),     eng::op("ClosePicture", &M::ClosePicture),
      eng::op("ScaleFloorDown", &M::ScaleFloorDown), eng::op("ScaleFloorUp", &M::ScaleFloorUp),
      eng::op("ScaleCeilingDown", &M::ScaleCeilingDown), eng::op("ScaleCeilingUp", &M::ScaleCeilingUp),
      eng::op("NextScaleFixed", &M::NextScaleFixed), eng::op("NextAntialias", &M::NextAntialias),
      eng::op("OpenPlayerTwoKeys", &M::OpenPlayerTwoKeys), eng::op("ClosePlayerTwoKeys", &M::ClosePlayerTwoKeys),
      eng::op("ChoosePlayerTwoKey", &M::ChoosePlayerTwoKey),
      eng::op("OpenFightKeys", &M::OpenFightKeys), eng::op("CloseFightKeys", &M::CloseFightKeys),
  };
  return table;
}

namespace {
// Steps land on tenths, so ten presses always reach the end.
float stepped(float volume, float step) { return std::round((volume + step) * 10.0f) / 10.0f; }
std::string percent(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%"; }
const char* antialias_label(eng::ViewQuality::Antialias a) {
  using A = eng::ViewQuality::Antialias;
  return a == A::On ? "ON" : a == A::Off ? "OFF" : "AUTO";
}
}  // namespace

void SettingsMenu::on_create() { refresh(); }

// Does nothing unless a control is waiting for its key. An empty key means no press has arrived
// yet, so the wait carries on into the next frame.
void SettingsMenu::on_frame() {
  if (!listening_) return;
  eng::Input& input = engine().input();
  const std::string key = input.take_key_press();
  if (key.empty()) {
    if (!input.listening_for_key()) input.listen_for_key(true);  // a scene change or a lost focus let go
    return;
  }
  // Both are taken out before stop_listening() clears the members. The reference stays valid
  // because it names the entry in the controls table, not the member pointer.
  const settings::Control& control = *listening_;
  eng::Text* message = listening_message_;
  stop_listening();
  // Escape is the cancel key, so it is caught before bind_key and can never be assigned from here.
  if (key == "Escape") {
    set_text(message, "");
    return refresh();
  }
  // An empty answer means the key was bound; otherwise the text is the reason, which goes both to
  // the player and to the log.
  const std::string why = settings::bind_key(engine(), control.name, key);
  set_text(message, why.empty() ? std::string(control.label) + " IS NOW " + key : why);
  if (!why.empty()) log().write("settings: " + why);
  refresh();
}

// Labels are redrawn and the old message is cleared before the panel appears, so it opens with
// current values.
void SettingsMenu::OpenSettings() {
  refresh();
  set_text(Message, "");
  set_shown(*this, Panel, true, "Panel");
}

void SettingsMenu::OpenPicture() {
  refresh();
  set_shown(*this, PicturePanel, true, "PicturePanel");
}
void SettingsMenu::ClosePicture() {
  set_shown(*this, PicturePanel, false, "PicturePanel");
  refresh();
}

// Moves one end of the picture scale range and keeps floor at or below ceiling. Lowering the
// ceiling pushes the floor down with it: with both at 0.8, a step of -0.1 gives 0.7 for both.
// Raising the floor stops at the ceiling instead, so from 0.8 and 0.8 a step of 0.1 changes
// nothing.
void SettingsMenu::step_scale(bool ceiling, float step) {
  const eng::ViewQuality q = settings::view_quality(prefs());
  // A stored floor may lie above the ceiling; it is cut to the ceiling first, the same value
  // refresh() displays.
  float top = q.scale_ceiling, bottom = std::min(q.scale_floor, q.scale_ceiling);
  if (ceiling) {
    top = std::clamp(stepped(top, step), settings::kLowestViewScale, 1.0f);
    bottom = std::min(bottom, top);
  } else {
    bottom = std::clamp(stepped(bottom, step), settings::kLowestViewScale, top);
  }
  // Both ends are written whichever one was stepped, because a ceiling step can move the floor
  // too.
  settings::set_view_scale(engine(), "scale_ceiling", top);
  settings::set_view_scale(engine(), "scale_floor", bottom);
  refresh();
}
void SettingsMenu::ScaleFloorDown() { step_scale(false, -kScaleStep); }
void SettingsMenu::ScaleFloorUp() { step_scale(false, kScaleStep); }
void SettingsMenu::ScaleCeilingDown() { step_scale(true, -kScaleStep); }
void SettingsMenu::ScaleCeilingUp() { step_scale(true, kScaleStep); }

// Cycles the fixed scale, where 0 means following the frame time. With a ceiling of 0.8 and a step
// of 0.1, presses give 0.8, 0.7 and so on down to the lowest scale, then 0 again.
void SettingsMenu::NextScaleFixed() {
  const eng::ViewQuality q = settings::view_quality(prefs());
  // From following the frame time to the highest share the player allows, then down.
  float next = q.scale_fixed <= 0.0f ? q.scale_ceiling : stepped(std::min(q.scale_fixed, q.scale_ceiling), -kScaleStep);
  // The small tolerance keeps the lowest scale itself selectable when float rounding leaves it a
  // hair under the constant.
  if (next < settings::kLowestViewScale - 1e-3f) next = 0.0f;
  settings::set_view_scale(engine(), "scale_fixed", next);
  refresh();
}

void SettingsMenu::NextAntialias() {
  using A = eng::ViewQuality::Antialias;
  const A now = settings::view_quality(prefs()).antialias;
  // The order is auto, on, off and back to auto.
  settings::set_antialias(engine(), now == A::Auto ? "on" : now == A::On ? "off" : "auto");
  refresh();
}

void SettingsMenu::CloseSettings() {
  // A pending key choice is cancelled first and the panel stays open; the message is blanked
  // before stop_listening() forgets which line it was.
  if (listening_) {
    set_text(listening_message_, "");
    stop_listening();
    return refresh();
  }
  set_shown(*this, Panel, false, "Panel");
}

void SettingsMenu::MusicDown() { nudge(settings::music_volume, settings::set_music_volume, -kVolumeStep); }
void SettingsMenu::MusicUp() { nudge(settings::music_volume, settings::set_music_volume, kVolumeStep); }
void SettingsMenu::EffectsDown() { nudge(settings::effects_volume, settings::set_effects_volume, -kVolumeStep); }
void SettingsMenu::EffectsUp() { nudge(settings::effects_volume, settings::set_effects_volume, kVolumeStep); }

// One volume step for either channel: get reads the stored value, stepped() moves it and rounds to
// a tenth, and set applies it. From 0.3 a step of 0.1 gives 0.4 without float residue building up
// over many presses.
void SettingsMenu::nudge(float (*get)(const eng::PrefStore&), void (*set)(eng::Engine&, float), float step) {
  set(engine(), stepped(get(prefs()), step));
  refresh();
}
// The caller passes the current value and set receives its opposite, so each toggle needs only its
// getter and setter.
void SettingsMenu::flip(bool now, void (*set)(eng::Engine&, bool)) {
  set(engine(), !now);
  refresh();
}
void SettingsMenu::ToggleFullscreen() { flip(settings::fullscreen(prefs()), settings::set_fullscreen); }
void SettingsMenu::ToggleKeyHints() { flip(settings::key_hints(prefs()), settings::set_key_hints); }
void SettingsMenu::TogglePowerToggle() { flip(settings::power_toggle(prefs()), settings::set_power_toggle); }
// Reduced motion is read through the engine, unlike the other toggles, which read the preference
// store.
void SettingsMenu::ToggleReducedMotion() { flip(settings::reduced_motion(engine()), settings::set_reduced_motion); }
void SettingsMenu::ToggleCaptions() { flip(settings::captions(prefs()), settings::set_captions); }
void SettingsMenu::ToggleHighContrast() { flip(settings::high_contrast(prefs()), settings::set_high_contrast); }
void SettingsMenu::NextTextSize() {
  const int now = settings::text_size(prefs());
  const auto* at = std::find(std::begin(settings::kTextSizes), std::end(settings::kTextSizes), now);
  // After the last size in the table the choice wraps round to the first.
  const auto* next = at + 1 < std::end(settings::kTextSizes) ? at + 1 : std::begin(settings::kTextSizes);
  settings::set_text_size(engine(), *next);
  refresh();
}

// The number is an index into kControls, the same order in which refresh() labels KeyButtons. A
// number outside the table is logged and dropped before it can be used as an index.
void SettingsMenu::ChooseKey(int control) {
  if (control < 0 || control >= static_cast<int>(std::size(settings::kControls))) {
    log().write("SettingsMenu: no control number " + std::to_string(control));
    return;
  }
  listen(settings::kControls[control], FightKeysMessage);
}

void SettingsMenu::OpenFightKeys() { open_keys(FightKeysPanel, FightKeysMessage, "FightKeysPanel"); }
void SettingsMenu::CloseFightKeys() { close_keys(FightKeysPanel, FightKeysMessage, "FightKeysPanel"); }
void SettingsMenu::OpenPlayerTwoKeys() { open_keys(PlayerTwoPanel, PlayerTwoMessage, "PlayerTwoPanel"); }
void SettingsMenu::ClosePlayerTwoKeys() { close_keys(PlayerTwoPanel, PlayerTwoMessage, "PlayerTwoPanel"); }

// Shared by both key panels; the field name is passed along to set_shown with the panel it belongs
// to.
void SettingsMenu::open_keys(eng::GameObject* panel, eng::Text* message, std::string_view field) {
  refresh();
  set_text(message, "");
  set_shown(*this, panel, true, field);
}
void SettingsMenu::close_keys(eng::GameObject* panel, eng::Text* message, std::string_view field) {
  // The first press during a key choice only ends the wait; the panel is hidden by the next one.
  if (listening_) {
    stop_listening();
    set_text(message, "");
    return refresh();
  }
  set_shown(*this, panel, false, field);
  refresh();
}

void SettingsMenu::ChoosePlayerTwoKey(int control) {
  if (control < 0 || control >= static_cast<int>(std::size(settings::kPlayerTwoControls))) {
    log().write("SettingsMenu: no player 2 control number " + std::to_string(control));
    return;
  }
  listen(settings::kPlayerTwoControls[control], PlayerTwoMessage);
}

// Starts the wait that on_frame finishes. Only the address of the table entry is kept, and
// choosing another control before a key arrives replaces the earlier choice. The closing refresh()
// makes the chosen button show "..." in place of its key.
void SettingsMenu::listen(const settings::Control& control, eng::Text* message) {
  listening_ = &control;
  listening_message_ = message;
  engine().input().listen_for_key(true);
  set_text(message, std::string("PRESS A KEY FOR ") + control.label + " (ESC CANCELS)");
  refresh();
}

void SettingsMenu::ResetSettings() {
  // Ends a pending key choice before the reset, so a later press cannot bind a key over the
  // restored settings.
  stop_listening();
  settings::reset(engine());
  set_text(Message, "SETTINGS RESET");
  refresh();
}

// Harmless when nothing is waiting. Message text and button labels are not touched, so callers
// that need listening_message_ must use it before this call.
void SettingsMenu::stop_listening() {
  listening_ = nullptr;
  listening_message_ = nullptr;
  engine().input().listen_for_key(false);
}

// Redraws from the store and changes no setting. Widgets the scene left out are skipped by the
// null tests, so panels may carry only some of the controls.
void SettingsMenu::refresh() {
  const eng::PrefStore& s = prefs();
  if (MusicSlider) MusicSlider->value = settings::music_volume(s);
  if (EffectsSlider) EffectsSlider->value = settings::effects_volume(s);
  set_text(MusicValue, percent(settings::music_volume(s)));
  set_text(EffectsValue, percent(settings::effects_volume(s)));
  if (FullscreenButton) FullscreenButton->label = settings::fullscreen(s) ? "ON" : "OFF";
  if (KeyHintsButton) KeyHintsButton->label = settings::key_hints(s) ? "SHOWN" : "HIDDEN";
  if (PowerToggleButton) PowerToggleButton->label = settings::power_toggle(s) ? "TAP" : "HOLD";
  if (ReducedMotionButton) ReducedMotionButton->label = settings::reduced_motion(engine()) ? "REDUCED" : "FULL";
  if (CaptionsButton) CaptionsButton->label = settings::captions(s) ? "ON" : "OFF";
  if (TextSizeButton) TextSizeButton->label = std::to_string(settings::text_size(s)) + "%";
  if (HighContrastButton) HighContrastButton->label = settings::high_contrast(s) ? "HIGH" : "NORMAL";
  const eng::ViewQuality q = settings::view_quality(s);
  // The fixed scale is shown as limited by the ceiling: a stored 0.9 under a ceiling of 0.7 reads
  // 70%. A value of 0 or less becomes 0, which the labels below show as AUTO and FOLLOWS.
  const float fixed = q.scale_fixed > 0.0f ? std::min(q.scale_fixed, q.scale_ceiling) : 0.0f;
  if (PictureButton) PictureButton->label = fixed > 0.0f ? percent(fixed) : "AUTO";
  set_text(ScaleFloorValue, percent(std::min(q.scale_floor, q.scale_ceiling)));
  set_text(ScaleCeilingValue, percent(q.scale_ceiling));
  if (ScaleFixedButton) ScaleFixedButton->label = fixed > 0.0f ? percent(fixed) : "FOLLOWS";
  if (AntialiasButton) AntialiasButton->label = antialias_label(q.antialias);
  auto label_keys = [&](const std::vector<eng::Button*>& buttons, std::span<const settings::Control> controls) {
    // Button i belongs to control i, and the shorter of the two lists ends the loop, so extra
    // buttons keep their labels.
    for (std::size_t i = 0; i < buttons.size() && i < controls.size(); ++i) {
      if (!buttons[i]) continue;
      const settings::Control& c = controls[i];
      const std::string key = settings::key_for(s, c.name);
      // The waiting control is recognised by address, not by name. This works because c refers to
      // the table entry itself, so copying the controls here would make the "..." disappear.
      buttons[i]->label = std::string(c.label) + "   " + (&c == listening_ ? "..." : key.empty() ? "NONE" : key);
    }
  };
  label_keys(KeyButtons, settings::kControls);
  label_keys(PlayerTwoKeyButtons, settings::kPlayerTwoControls);
}

}  // namespace game
