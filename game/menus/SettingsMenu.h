#pragma once
// The settings panel of the main menu and the pause panel: the two volumes, the
// window mode, the key badges, POWER held or toggled, motion, captions, text size,
// contrast, the picture (on a panel of its own: the 3D view's lowest, highest or
// fixed scale and anti-aliasing) and the fight controls' keys (player 1's and player 2's
// on a panel each). Choosing a control
// listens for the next key: a free key binds it, a key another control has is
// refused with a message, Esc cancels. Every change is stored and heard or seen at once.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace eng {
class Button;
class Engine;
class PrefStore;
class GameObject;
class Slider;
class Text;
}  // namespace eng

namespace game {

namespace settings {
struct Control;
}

class SettingsMenu : public eng::Component {
 public:
  std::string_view class_name() const override { return "SettingsMenu"; }
  const eng::OperationTable& operations() const override;

  // ---- Fields the scene supplies ----
  eng::GameObject* Panel = nullptr;
  eng::Slider* MusicSlider = nullptr;
  eng::Slider* EffectsSlider = nullptr;
  eng::Text* MusicValue = nullptr;
  eng::Text* EffectsValue = nullptr;
  eng::Button* FullscreenButton = nullptr;
  eng::Button* KeyHintsButton = nullptr;
  eng::Button* PowerToggleButton = nullptr;
  eng::Button* ReducedMotionButton = nullptr;
  eng::Button* CaptionsButton = nullptr;
  eng::Button* TextSizeButton = nullptr;
  eng::Button* HighContrastButton = nullptr;
  eng::Text* Message = nullptr;
  /// Opens the picture panel; reads AUTO, or the fixed scale.
  eng::Button* PictureButton = nullptr;
  eng::GameObject* PicturePanel = nullptr;
  eng::Text* ScaleFloorValue = nullptr;
  eng::Text* ScaleCeilingValue = nullptr;
  eng::Button* ScaleFixedButton = nullptr;
  eng::Button* AntialiasButton = nullptr;
  /// The fight keys: their panel, its message line and a button per control, in the
  /// order of settings::kControls.
  eng::GameObject* FightKeysPanel = nullptr;
  eng::Text* FightKeysMessage = nullptr;
  std::vector<eng::Button*> KeyButtons;
  /// Player 2's keys: their panel, its message line and a button per control, in the
  /// order of settings::kPlayerTwoControls.
  eng::GameObject* PlayerTwoPanel = nullptr;
  eng::Text* PlayerTwoMessage = nullptr;
  std::vector<eng::Button*> PlayerTwoKeyButtons;

  static constexpr float kVolumeStep = 0.1f;
  static constexpr float kScaleStep = 0.1f;

  void on_create() override;  ///< the labels read the stored settings from the first frame
  void on_frame() override;  ///< takes the key caught while listening

  // ---- Button handlers ----
  void OpenSettings();
  void CloseSettings();  ///< while listening: cancels the listening instead
  void MusicDown();
  void MusicUp();
  void EffectsDown();
  void EffectsUp();
  void ToggleFullscreen();
  void ToggleKeyHints();
  void TogglePowerToggle();
  void ToggleReducedMotion();
  void ToggleCaptions();
  void NextTextSize();  ///< 100 %, 125 %, 150 %, then 100 % again
  void ToggleHighContrast();
  void OpenPicture();
  void ClosePicture();
  /// The lowest scale stays at most the highest; the highest brings the lowest down with it.
  void ScaleFloorDown();
  void ScaleFloorUp();
  void ScaleCeilingDown();
  void ScaleCeilingUp();
  void NextScaleFixed();  ///< FOLLOWS, then the highest scale down to the lowest in tenths, then FOLLOWS again
  void NextAntialias();   ///< AUTO, ON, OFF, then AUTO again
  void OpenFightKeys();
  void CloseFightKeys();  ///< while listening: cancels the listening instead
  void ChooseKey(int control);  ///< index into settings::kControls
  void OpenPlayerTwoKeys();
  void ClosePlayerTwoKeys();  ///< while listening: cancels the listening instead
  void ChoosePlayerTwoKey(int control);  ///< index into settings::kPlayerTwoControls
  void ResetSettings();

 private:
  void refresh();
  /// Listens for the key of `control`, its prompt on `message`.
  void listen(const settings::Control& control, eng::Text* message);
  void stop_listening();
  /// A page of keys over the settings; closing it while listening only cancels the listening.
  void open_keys(eng::GameObject* panel, eng::Text* message, std::string_view field);
  void close_keys(eng::GameObject* panel, eng::Text* message, std::string_view field);
  /// One step of a volume, stored and heard at once.
  void nudge(float (*get)(const eng::PrefStore&), void (*set)(eng::Engine&, float), float step);
  /// The other choice of an on / off setting, stored and in effect at once.
  void flip(bool now, void (*set)(eng::Engine&, bool));
  /// One step of the lowest or the highest scale, the other kept in order.
  void step_scale(bool ceiling, float step);

  const settings::Control* listening_ = nullptr;  // the control whose key is being chosen
  eng::Text* listening_message_ = nullptr;         // where its answer goes
};

}  // namespace game
