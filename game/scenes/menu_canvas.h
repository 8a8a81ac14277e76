#pragma once
// Building blocks of the menu scenes' canvases (the canvas itself: screen_widgets.h).
// Positions are rectangle centres in the 1920 x 1080 reference frame, (0, 0) top left;
// on a wider screen the whole menu keeps to the middle.

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/widgets.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace game::scenes::menu {

// The menus' palette.
inline constexpr glm::vec4 kPanelColor{0.08f, 0.09f, 0.14f, 0.92f};
inline constexpr glm::vec4 kDimColor{0.0f, 0.0f, 0.0f, 0.7f};
inline constexpr glm::vec4 kButtonColor{0.95f, 0.55f, 0.1f, 1.0f};
inline constexpr glm::vec4 kGreenColor{0.2f, 0.75f, 0.3f, 1.0f};
inline constexpr glm::vec4 kGreyColor{0.45f, 0.45f, 0.48f, 1.0f};
inline constexpr glm::vec4 kLockColor{0.12f, 0.12f, 0.16f, 0.9f};
inline constexpr glm::vec4 kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kGoldColor{1.0f, 0.84f, 0.2f, 1.0f};
/// Rows of buttons this far apart take a phone's thumb (44 CSS px where the 1080-high
/// frame is 390 px tall): a press between two rows is never a guess.
inline constexpr float kThumbRow = 125.0f;

/// A plain holder object that shows or hides what it holds.
eng::GameObject& group(eng::Scene& scene, eng::GameObject& parent, std::string name);

eng::Text& text(eng::Scene& scene, eng::GameObject& parent, std::string name, std::string words, glm::vec2 centre,
                glm::vec2 size, float font_size, glm::vec4 color = kTextColor);
eng::Image& image(eng::Scene& scene, eng::GameObject& parent, std::string name, glm::vec2 centre, glm::vec2 size,
                  glm::vec4 color, std::string picture = {});
/// A modal panel's backdrop: an image that keeps presses from what lies under it.
/// The panel's own widgets are made after it so they lie on top.
eng::Image& backdrop(eng::Scene& scene, eng::GameObject& parent, std::string name, glm::vec2 centre, glm::vec2 size,
                     glm::vec4 color);
eng::Button& button(eng::Scene& scene, eng::GameObject& parent, std::string name, std::string label,
                    glm::vec2 centre, glm::vec2 size, std::string key_hint = {}, glm::vec4 color = kButtonColor);

/// A full-screen loading picture with its words, shown by whoever requests a scene.
eng::Image& loading_picture(eng::Scene& scene, eng::GameObject& parent, std::string name);

}  // namespace game::scenes::menu
