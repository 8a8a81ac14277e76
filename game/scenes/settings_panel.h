#pragma once
// The settings panel, the same on the main menu and over the fight's pause panel.

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace game {
class SettingsMenu;
}

namespace game::scenes {

/// Builds the hidden panel under `canvas` and its manager; a button bound to the
/// manager's "OpenSettings" opens it. Build it after what it must cover.
SettingsMenu& settings_panel(eng::Scene& scene, eng::GameObject& canvas);

}  // namespace game::scenes
