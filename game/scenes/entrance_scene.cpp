#include "engine/scene/camera.h"
#include "engine/scene/scene.h"
#include "game/scenes/builders.h"

namespace game::scenes {

// Grows with the game: for now only the camera.
void build_entrance(eng::Scene& scene) { scene.create("Main Camera").add<eng::Camera>(); }

}  // namespace game::scenes
