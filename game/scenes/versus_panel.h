#pragma once
// The main menu's versus panel: the set's robots, arena and length, FIGHT! and BACK.

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace game::versus {
class VersusSetup;
}

namespace game::scenes {

/// Builds the hidden panel under `canvas` and its manager; a button bound to the
/// manager's "OpenVersus" opens it. Build it after what it must cover.
versus::VersusSetup& versus_panel(eng::Scene& scene, eng::GameObject& canvas);

}  // namespace game::scenes
