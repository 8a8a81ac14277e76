#pragma once
// What the cameras and the car bring to a fight scene: the follow and orbit cameras
// on the main camera, the point they watch, the end-of-fight manager, the car's hit
// on robot B. Called once the ring, the robots and the screen are built.

namespace eng {
class Scene;
}

namespace game {
class scriptManager;
}

namespace game::scenes {

void add_fight_cameras_and_car(eng::Scene& scene, scriptManager& round);

}  // namespace game::scenes
