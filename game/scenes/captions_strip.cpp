/*
 * Builds a hidden strip with its text as a child and hands both to a Captions component on a
 * separate object.
 */
#include "game/scenes/captions_strip.h"

#include "engine/scene/scene.h"
#include "game/shared/screen_widgets.h"
#include "game/show/Captions.h"

namespace game::scenes {

namespace {
constexpr glm::vec4 kStripColor{0.0f, 0.0f, 0.0f, 0.78f};
constexpr glm::vec4 kWords{1.0f, 1.0f, 0.88f, 1.0f};
}  // namespace

void add_captions(eng::Scene& scene, eng::GameObject& canvas, glm::vec2 centre, glm::vec2 size) {
  // The widgets are anchored mid-canvas, so a centre at half the reference size becomes offset
  // zero.
  const glm::vec2 at = centre - eng::Canvas::reference * 0.5f;
  auto& strip = add_widget<eng::Image>(scene, canvas, "CaptionStrip", {0.5f, 0.5f}, at, size, kStripColor);
  // Taking 24 off each dimension leaves a margin of 12 on every side.
  auto& words = add_widget<eng::Text>(scene, strip.object(), "CaptionWords", {0.5f, 0.5f}, at, size - 24.0f, kWords);
  words.font_size = 36.0f;
  strip.object().hide();
  auto& captions = scene.create("Captions").add<Captions>();
  captions.Strip = &strip;
  captions.Words = &words;
}

}  // namespace game::scenes
