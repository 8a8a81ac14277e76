#pragma once
// The whole picture of one frame: the scene's 3D side over the full drawable (at the
// share of its pixels the view scale gives, filtered up), then the canvas letterboxed
// into it at full resolution, then the advertising overlay, then for a few seconds the
// latest warning about the save (told once, on screen as on stderr). Needs a current GL ES 3.0
// context (and TTF_Init) for its whole life.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/canvas_painter.h"
#include "desktop/scene_painter.h"
#include "desktop/text_cache.h"
#include "desktop/view_scale.h"
#include "desktop/view_target.h"
#include "desktop/widget_painter.h"

namespace eng {
class Engine;
}

namespace desk {

class Renderer {
 public:
  /// Null with the reason in `error` when a shader does not build.
  static std::unique_ptr<Renderer> create(std::string& error);
  ~Renderer();

  /// How long a warning stays on screen, in real seconds.
  static constexpr float kNoticeSeconds = 8.0f;

  /// Draws `engine`'s active scene into the bound framebuffer of `drawable` pixels.
  void draw(eng::Engine& engine, glm::ivec2 drawable, double seconds);
  /// On, every frame marks where its 3D view ends with a fence, so a caller that waits
  /// for the GPU can tell the view's share of the frame (which goes with its pixels)
  /// from the rest (the canvas and the filter up, which go with the window's).
  void mark_view(bool on) { mark_view_ = on; }
  /// Waits for the last frame's 3D view to be drawn; false when it was not marked.
  bool wait_for_view();
  int objects_drawn() const { return scene_.drawn(); }
  /// Draws the floor frame (see ScenePainter::draw_floor) into the bound framebuffer.
  void draw_floor(glm::ivec2 drawable) { scene_.draw_floor(drawable); }
  /// Sizes the 3D view; the session feeds it the frames' times.
  ViewScale& view_scale() { return view_scale_; }
  const ViewScale& view_scale() const { return view_scale_; }
  /// The active scene's named objects, measured as the last frame drew them.
  std::vector<Coverage> coverage(eng::Engine& engine, glm::ivec2 drawable, const std::vector<std::string>& names);
  const TextCache& texts() const { return texts_; }
  /// The canvas as last drawn (where its texts went).
  const WidgetPainter& widgets() const { return widgets_; }

 private:
  Renderer();
  ScenePainter scene_;
  CanvasPainter canvas_;
  TextCache texts_;
  WidgetPainter widgets_;
  ViewScale view_scale_;
  ViewTarget view_target_;
  bool mark_view_ = false;
  GLsync view_drawn_ = nullptr;
  int samples_ = 1;  // per pixel of the 3D view when anti-aliased
  int notice_seen_ = 0;       // the number of the last warning put on screen
  float notice_left_ = 0.0f;  // real seconds it stays there
};

}  // namespace desk
