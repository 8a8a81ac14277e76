/*
 * Composes a frame from the 3D scene and the 2D canvas over it. draw() sends the scene either into
 * a target of its own, which is then put into the caller's framebuffer, or straight there, and
 * draws the widgets at full size afterwards. When marking is on it leaves a fence, which
 * wait_for_view() uses up. The destructor frees GL objects, so the context must still be current
 * then.
 */
#include "desktop/renderer.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"

namespace desk {

namespace {
constexpr float kNoticeFade = 0.5f;  // seconds of fading out at the end
constexpr int kAntialiasSamples = 4;
}  // namespace

// Members are built in the order they are declared, so canvas_ and texts_ exist before widgets_ is
// given them.
Renderer::Renderer() : texts_(font_folder()), widgets_(canvas_, texts_) {}

Renderer::~Renderer() {
  if (view_drawn_) glDeleteSync(view_drawn_);
  view_target_.destroy();
  scene_.destroy();
  canvas_.destroy();
}

std::unique_ptr<Renderer> Renderer::create(std::string& error) {
  std::unique_ptr<Renderer> r(new Renderer);
  // On failure `r` is destroyed on the way out, so each destroy() must cope with a part that was
  // never initialised.
  if (!r->scene_.init(error) || !r->canvas_.init(error) || !r->view_target_.init(error)) return nullptr;
  GLint samples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &samples);
  r->samples_ = std::clamp(samples, 1, kAntialiasSamples);
  return r;
}

std::vector<Coverage> Renderer::coverage(eng::Engine& engine, glm::ivec2 drawable,
                                         const std::vector<std::string>& names) {
  const eng::Scene* scene = engine.scene();
  if (!scene) return {};
  const std::vector<eng::Rect> controls = eng::covering_rects(*scene);
  const Letterbox box = Letterbox::fit(glm::vec2(drawable));
  const auto under = [&](int x, int y) {
    // The half moves to the pixel's centre; the controls' rectangles are in canvas units, so the
    // point is mapped there first.
    const glm::vec2 at = box.to_canvas({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
    for (const eng::Rect& r : controls)
      if (r.contains(at)) return true;
    return false;
  };
  return scene_.coverage(*scene, drawable, names, under);
}

bool Renderer::wait_for_view() {
  if (!view_drawn_) return false;
  constexpr GLuint64 kSecond = 1000000000;
  // The flush bit sends the fence to the GPU, without which the wait could run out. After a second
  // (the limit is in nanoseconds) it gives up and the result is false.
  const GLenum waited = glClientWaitSync(view_drawn_, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
  glDeleteSync(view_drawn_);
  view_drawn_ = nullptr;
  return waited == GL_ALREADY_SIGNALED || waited == GL_CONDITION_SATISFIED;
}

void Renderer::draw(eng::Engine& engine, glm::ivec2 drawable, double seconds) {
  // Remembered because the view target binds its own framebuffer, and the caller's need not be 0.
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  const auto target = static_cast<GLuint>(bound);
  // A 1280 x 720 window at scale 0.75 gives a 960 x 540 view; a side never falls below one pixel.
  const glm::ivec2 view =
      glm::max(glm::ivec2(glm::round(glm::vec2(drawable) * view_scale_.scale())), glm::ivec2(1));
  const int samples = view_scale_.antialias() ? samples_ : 1;
  // At the window's own size and unsmoothed, the view is drawn straight into it.
  const bool own_target = view != drawable || samples > 1;
  if (own_target) view_target_.begin(view, samples);
  glViewport(0, 0, view.x, view.y);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (const eng::Scene* scene = engine.scene()) scene_.draw(*scene, view, seconds);
  // A fence nobody waited for is dropped, so at most one is held.
  if (view_drawn_) glDeleteSync(view_drawn_), view_drawn_ = nullptr;
  if (mark_view_) {
    view_drawn_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();  // the view starts drawing while the canvas is sent
  }
  if (own_target) view_target_.end(target, drawable);
  glViewport(0, 0, drawable.x, drawable.y);

  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Alpha adds up with a source factor of one: half-clear ink over an opaque pixel leaves 0.5 +
  // 0.5 = 1, where the colour's factors would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  canvas_.begin(drawable, Letterbox::fit(glm::vec2(drawable)));
  if (const eng::Scene* scene = engine.scene())
    widgets_.draw_widgets(*scene, engine.router().key_badges_shown(), engine.app().least_text_size,
                          engine.clock().real_clock());
  if (const eng::Button* focused = engine.router().focus()) widgets_.draw_focus(*focused, seconds);
  widgets_.draw_ads(engine.ads());
  const eng::Log::Notice& notice = engine.log().notice();
  // The number tells warnings apart, so the same text given again under a new number restarts the
  // time.
  if (notice.number != notice_seen_) {
    notice_seen_ = notice.number;
    notice_left_ = kNoticeSeconds;
  }
  if (notice_left_ > 0.0f) {
    // Full strength until the last half second: with 0.25 s left the opacity is 0.5.
    widgets_.draw_notice(notice.text, std::min(1.0f, notice_left_ / kNoticeFade));
    notice_left_ -= engine.clock().real_delta();
  }
  canvas_.flush();
  glDisable(GL_BLEND);
  texts_.end_frame();
}

}  // namespace desk
