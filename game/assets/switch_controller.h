#pragma once
// The controller of a thing that only ever switches once: it rests in `off` and moves
// to `on` when the bool `param` turns true (the entrance's upper gate, the car).

#include <memory>

namespace eng {
struct ControllerAsset;
}

namespace game::assets {

std::shared_ptr<const eng::ControllerAsset> switch_controller(const char* off, const char* on, const char* param);

}  // namespace game::assets
