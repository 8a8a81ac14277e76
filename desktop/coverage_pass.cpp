// The object-id pass behind --coverage: how much of each named object the picture shows.
#include <algorithm>
#include <cstdint>

#include <glm/gtc/type_ptr.hpp>

#include "desktop/scene_painter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/visual.h"

namespace desk {

namespace {

// Whether `o` is `root` or lies under it.
bool under(const eng::GameObject* o, const eng::GameObject* root) {
  // The walk starts at `o` itself, so an object counts as under itself; a null `o` gives false.
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// Returns one byte a pixel, the bottom row first, as GL reads it. The ids are written to red
// alone, so the other channels are dropped.
std::vector<std::uint8_t> read_red(glm::ivec2 viewport) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(viewport.x) * static_cast<std::size_t>(viewport.y) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, viewport.x, viewport.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<std::uint8_t> red(rgba.size() / 4);
  for (std::size_t i = 0; i < red.size(); ++i) red[i] = rgba[i * 4];
  return red;
}

}  // namespace

// Draws the scene once with everything in it, where the nearest surface leaves its id, then each
// found object once more by itself. Comparing the two pictures pixel by pixel tells what share of
// the object is hidden, at the price of a draw and a read-back for each name found.
std::vector<Coverage> ScenePainter::coverage(const eng::Scene& scene, glm::ivec2 viewport,
                                             const std::vector<std::string>& names,
                                             const std::function<bool(int, int)>& under_controls) {
  const View frame = view_of(scene, viewport);
  std::vector<Drawable> opaque, clear;
  collect(scene, frame, opaque, clear);
  std::vector<const eng::GameObject*> roots;
  for (const std::string& n : names) roots.push_back(scene.find_any(n));
  // The id of a drawable: 1 + the index of the first named object it belongs to; 255
  // for everything else, which still hides what lies behind it.
  auto id_of = [&](const Drawable& d) {
    // The first match wins: if a parent and its child are both named, parent first, the child's
    // meshes count for the parent. The limit of 250 keeps the ids clear of 255.
    for (std::size_t i = 0; i < roots.size() && i < 250; ++i)
      if (roots[i] && under(&d.visual->object(), roots[i])) return static_cast<int>(i) + 1;
    return 255;
  };

  glViewport(0, 0, viewport.x, viewport.y);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Blending would mix ids. Written plainly, id 3 goes out as 3 / 255 and reads back as the byte
  // 3.
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glUseProgram(id_);
  glUniformMatrix4fv(id_view_proj_, 1, GL_FALSE, glm::value_ptr(frame.view_proj));
  auto pass = [&](int only) {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The clear drawables are collected but not drawn, so they neither hide anything nor count as
    // part of an object.
    for (const Drawable& d : opaque) {
      const int id = id_of(d);
      if (only && id != only) continue;
      glUniform4f(id_color_, static_cast<float>(id) / 255.0f, 0.0f, 0.0f, 1.0f);
      draw_mesh(d, id_model_);
    }
    return read_red(viewport);
  };
  const std::vector<std::uint8_t> all = pass(0);
  std::vector<Coverage> out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // A name that was not found still gets its entry, with zeros, so the results line up with
    // `names`.
    Coverage c{names[i], roots[i] != nullptr, 0.0f, 0.0f};
    if (c.found && i < 250) {
      const int id = static_cast<int>(i) + 1;
      const std::vector<std::uint8_t> alone = pass(id);
      long drawn = 0, seen = 0, under = 0;
      int low = viewport.y, high = -1;
      for (std::size_t p = 0; p < alone.size(); ++p) {
        if (alone[p] != id) continue;
        ++drawn;
        if (all[p] == id) ++seen;
        const int row = static_cast<int>(p / static_cast<std::size_t>(viewport.x));
        const int column = static_cast<int>(p % static_cast<std::size_t>(viewport.x));
        // Rows count up from the bottom here, but the callback gets them from the top: in a
        // picture 720 high, row 0 is passed as 719.
        if (under_controls && under_controls(column, viewport.y - 1 - row)) ++under;
        low = std::min(low, row), high = std::max(high, row);
      }
      if (drawn > 0) {
        // An object of 200 pixels alone, 150 of them still its own in the full picture, is 0.75
        // visible.
        c.visible = static_cast<float>(seen) / static_cast<float>(drawn);
        // Both end rows count, hence the 1: an object on a single row is one pixel high.
        c.height = static_cast<float>(high - low + 1) / static_cast<float>(viewport.y);
        c.covered = static_cast<float>(under) / static_cast<float>(drawn);
      }
    }
    out.push_back(c);
  }
  glFrontFace(GL_CCW);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  return out;
}

}  // namespace desk
