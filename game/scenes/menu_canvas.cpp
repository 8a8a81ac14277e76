#include "game/scenes/menu_canvas.h"

#include "engine/scene/scene.h"
#include "game/scenes/screen_widgets.h"

namespace game::scenes::menu {

namespace {
// Menu widgets are given by their centre in the 1920 x 1080 frame and hang from the
// canvas's middle: on a wider screen the menu stays in the middle of it.
constexpr glm::vec2 kMiddle{0.5f, 0.5f};
glm::vec2 from_middle(glm::vec2 centre) { return centre - eng::Canvas::reference * 0.5f; }
}  // namespace

eng::GameObject& group(eng::Scene& scene, eng::GameObject& parent, std::string name) {
  return scene.create(std::move(name), &parent);
}

eng::Text& text(eng::Scene& scene, eng::GameObject& parent, std::string name, std::string words, glm::vec2 centre,
                glm::vec2 size, float font_size, glm::vec4 color) {
  auto& t = add_widget<eng::Text>(scene, parent, std::move(name), kMiddle, from_middle(centre), size, color);
  t.text = std::move(words);
  t.font_size = font_size;
  return t;
}

eng::Image& image(eng::Scene& scene, eng::GameObject& parent, std::string name, glm::vec2 centre, glm::vec2 size,
                  glm::vec4 color, std::string picture) {
  auto& i = add_widget<eng::Image>(scene, parent, std::move(name), kMiddle, from_middle(centre), size, color);
  i.picture = {std::move(picture)};
  return i;
}

eng::Image& backdrop(eng::Scene& scene, eng::GameObject& parent, std::string name, glm::vec2 centre, glm::vec2 size,
                     glm::vec4 color) {
  eng::Image& i = image(scene, parent, std::move(name), centre, size, color);
  i.blocks_pointer = true;
  // A backdrop the size of the frame dims the whole window, whatever its shape.
  i.fill = size == eng::Canvas::reference;
  return i;
}

eng::Button& button(eng::Scene& scene, eng::GameObject& parent, std::string name, std::string label,
                    glm::vec2 centre, glm::vec2 size, std::string key_hint, glm::vec4 color) {
  auto& b = add_widget<eng::Button>(scene, parent, std::move(name), kMiddle, from_middle(centre), size, color);
  b.label = std::move(label);
  b.key_hint = std::move(key_hint);
  return b;
}

eng::Image& loading_picture(eng::Scene& scene, eng::GameObject& parent, std::string name) {
  // It covers the screen while the next scene loads: nothing under it takes a press.
  eng::Image& picture = image(scene, parent, name, {960, 540}, {1920, 1080}, {0.02f, 0.02f, 0.05f, 1.0f}, "loading");
  picture.blocks_pointer = true;
  picture.fill = true;
  text(scene, picture.object(), name + "Text", "LOADING...", {960, 540}, {800, 120}, 72, kGoldColor);
  picture.object().hide();
  return picture;
}

}  // namespace game::scenes::menu
