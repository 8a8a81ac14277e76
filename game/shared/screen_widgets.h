#pragma once
// The one way every scene's screen is put together: the scene's "Canvas" object, and
// widgets placed on it by anchor, offset and size in the 1920 x 1080 reference frame.

#include <string>

#include <glm/glm.hpp>

#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"

namespace game {

/// The scene's "Canvas" object.
inline eng::GameObject& add_canvas(eng::Scene& scene) {
  eng::GameObject& canvas = scene.create("Canvas");
  canvas.add<eng::Canvas>();
  return canvas;
}

/// A new object named `name` under `parent`, carrying a widget of kind W.
template <class W>
W& add_widget(eng::Scene& scene, eng::GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 offset,
              glm::vec2 size, glm::vec4 color) {
  auto& w = scene.create(std::move(name), &parent).template add<W>();
  w.anchor = anchor;
  w.offset = offset;
  w.size = size;
  w.color = color;
  return w;
}

/// Controls made later (training, a replay's) go under the fight's panels with the
/// fight's own controls: an open panel covers them, and keeps their keys from them.
inline void lower_under_panels(eng::Scene& scene, eng::GameObject& controls) {
  // The end cards are the first of the panels.
  if (eng::GameObject* first = scene.find_any("WinPanel"))
    if (const auto* veil = first->get<eng::Image>()) scene.lower_widgets(controls, *veil);
}

}  // namespace game
