#include "desktop/session.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "desktop/audio_device.h"
#include "desktop/driver_allocations.h"
#include "desktop/gl.h"
#include "desktop/input_mapper.h"
#include "desktop/png.h"
#include "desktop/rasteriser_threads.h"
#include "desktop/renderer.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"

#if defined(__SANITIZE_ADDRESS__)
// The software GL driver's compiler keeps a dynamic TLS block on the main thread. The
// sanitizer guesses such a block's bounds from the 16 bytes before it, as an old glibc
// laid them out; ours mallocs the block, so when it lands 16 bytes into a page the
// guess reads the allocator's own chunk header and the leak check crashes at exit,
// scanning from a stack id as if it were an address. Without the guess the leak check
// still reaches that storage through the thread's TLS vector.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

namespace desk {

// The SDL and GL objects, in the order they must end.
struct Session::Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GLuint fbo = 0, color = 0, depth = 0;
  // A copy of the picture a hit-stop holds, for a window whose buffers are lost at
  // every swap.
  GLuint held_fbo = 0, held_color = 0;
  glm::ivec2 held_size{0};
  bool ttf = false;

  ~Window() {
    if (held_fbo) glDeleteFramebuffers(1, &held_fbo);
    if (held_color) glDeleteRenderbuffers(1, &held_color);
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    if (ttf) TTF_Quit();
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

namespace {

std::string sdl_error(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

double seconds_now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Video for a hidden session works without a display through the offscreen driver
// (EGL on Mesa), unless the caller picked a driver.
bool init_video(bool hidden, std::string& why) {
  const bool driver_chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (hidden && !driver_chosen && !display_available()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  if (hidden && !driver_chosen) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  }
  why = sdl_error("no video");
  return false;
}

}  // namespace

bool display_available() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}

Session::Session(eng::Engine& engine) : engine_(engine) {}

std::unique_ptr<Session> Session::open(eng::Engine& engine, const SessionConfig& config, std::string& why) {
  const DriverAllocations driver;
  std::unique_ptr<Session> s(new Session(engine));
  s->config_ = config;
  s->window_ = std::make_unique<Window>();
  Window& w = *s->window_;

  choose_rasteriser_threads();
  // Touches come as finger events; their mouse copies would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (!init_video(config.hidden, why)) return nullptr;
  if (!config.hidden && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    engine.log().write(sdl_error("no gamepads"));

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const Uint32 flags = SDL_WINDOW_OPENGL | (config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  w.window = SDL_CreateWindow("RingBots", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.size.x,
                              config.size.y, flags);
  if (!w.window) return why = sdl_error("no window"), nullptr;
  w.context = SDL_GL_CreateContext(w.window);
  if (!w.context) return why = sdl_error("no OpenGL ES 3.0 context"), nullptr;
  SDL_GL_MakeCurrent(w.window, w.context);
  SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
  s->paced_by_swap_ = config.vsync && SDL_GL_GetSwapInterval() != 0;

  if (TTF_Init() != 0) return why = std::string("no fonts: ") + TTF_GetError(), nullptr;
  w.ttf = true;
  s->renderer_ = Renderer::create(why);
  if (!s->renderer_) return nullptr;
  s->renderer_->mark_view(s->times_view());

  if (config.hidden) {
    // Drawn offscreen: a hidden window's own buffers need not hold pixels.
    glGenFramebuffers(1, &w.fbo);
    glGenRenderbuffers(1, &w.color);
    glGenRenderbuffers(1, &w.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, w.color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, config.size.x, config.size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, w.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, config.size.x, config.size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, w.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, w.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, w.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      return why = "no offscreen framebuffer", nullptr;
  }

  s->input_ = std::make_unique<InputMapper>(engine);
  if (config.sound) s->audio_ = std::make_unique<AudioDevice>(engine.log());
  engine.ads().set_mode(eng::Ads::Mode::Overlay);
  if (!config.hidden) engine.app().launcher = eng::launch_url_opener;
  s->drawing_ = engine.frame_observers().add([raw = s.get()] { raw->end_of_frame(); });
  return s;
}

Session::~Session() {
  drawing_.reset();
  engine_.app().launcher = nullptr;
  input_.reset();
  audio_.reset();
  renderer_.reset();
  window_.reset();
}

bool Session::rebuild_renderer(std::string& why) {
  const DriverAllocations driver;
  renderer_.reset();
  // The hit-stop's copy of the picture went with the old context: made afresh at the
  // next hold, and let go before the new objects take their names.
  Window& w = *window_;
  if (w.held_fbo) glDeleteFramebuffers(1, &w.held_fbo);
  if (w.held_color) glDeleteRenderbuffers(1, &w.held_color);
  w.held_fbo = w.held_color = 0;
  w.held_size = {0, 0};
  renderer_ = Renderer::create(why);
  if (renderer_) renderer_->mark_view(times_view());
  return renderer_ != nullptr;
}

glm::ivec2 Session::drawable() const {
  if (config_.hidden) return config_.size;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_->window, &w, &h);
  return {std::max(w, 1), std::max(h, 1)};
}

// The canvas takes the window's shape: widgets anchored to an edge sit at the screen's
// edge, on a phone's wide screen too. Before input and drawing, and again after a
// scene change, which brings a canvas of its own.
void Session::fit_canvas() {
  eng::Scene* scene = engine_.scene();
  if (!scene) return;
  const glm::vec2 frame = eng::Canvas::frame_for(glm::vec2(drawable()));
  for (eng::Component* c : scene->components())
    if (auto* canvas = dynamic_cast<eng::Canvas*>(c)) canvas->frame = frame;
}

void Session::end_of_frame() {
  fit_canvas();
  if (audio_) audio_->feed(engine_.scene(), engine_.mixer());
  const DriverAllocations driver;
  if (!renderer_) return;  // lost with the GL context and not made again
  if (!drawing_on_) return;
  const eng::Clock& clock = engine_.clock();
  if (clock.picture_held() && show_held_picture()) {
    if (!config_.hidden) SDL_GL_SwapWindow(window_->window);
    return;
  }
  ViewScale& scale = renderer_->view_scale();
  scale.set_limits(engine_.app().view_quality, config_.scale_follows_time);
  const double start = seconds_now();
  glBindFramebuffer(GL_FRAMEBUFFER, window_->fbo);
  renderer_->draw(engine_, drawable(), clock.game_clock());
#ifdef __EMSCRIPTEN__
  // Waiting for the GPU would stall the page: it tells its frames' times itself.
  (void)start;
#else
  if (config_.scale_follows_time) {
    // A software rasteriser draws at the finish; waiting for it here times it.
    const bool marked = renderer_->wait_for_view();
    const double view_done = seconds_now();
    glFinish();
    const double end = seconds_now();
    last_draw_ = {end - start, marked ? view_done - start : -1.0};
    scale.observe(last_draw_.seconds, frame_budget_, last_draw_.view_seconds);
  }
#endif
  if (clock.picture_hold_starts()) keep_picture();
  if (!config_.hidden) SDL_GL_SwapWindow(window_->window);
}

bool Session::times_view() const {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return config_.scale_follows_time;
#endif
}

void Session::draw_now() {
  if (!renderer_) return;
  const DriverAllocations driver;
  glBindFramebuffer(GL_FRAMEBUFFER, window_->fbo);
  renderer_->draw(engine_, drawable(), engine_.clock().game_clock());
}

void Session::frame_timed(double work_seconds, double interval_seconds) {
  if (renderer_ && config_.scale_follows_time)
    renderer_->view_scale().observe_unfinished(work_seconds, interval_seconds, frame_budget_);
}

// The offscreen target keeps its picture by itself; a window's is copied aside.
void Session::keep_picture() {
  Window& w = *window_;
  if (config_.hidden) return;
  const glm::ivec2 size = drawable();
#ifdef __EMSCRIPTEN__
  // A page's canvas shows its last picture until something draws into it: the held
  // frames draw nothing, and never ask the GPU for its errors, which waits for it.
  w.held_size = size;
  return;
#endif
  if (!w.held_fbo || w.held_size != size) {
    if (!w.held_fbo) glGenFramebuffers(1, &w.held_fbo);
    if (!w.held_color) glGenRenderbuffers(1, &w.held_color);
    glBindRenderbuffer(GL_RENDERBUFFER, w.held_color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, w.held_fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, w.held_color);
    w.held_size = size;
  }
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, w.held_fbo);
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // A window whose picture cannot be copied (a multisampled one of another format)
  // simply draws on: no hit-stop rather than a black frame.
  if (glGetError() != GL_NO_ERROR) w.held_size = {0, 0};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool Session::show_held_picture() {
  Window& w = *window_;
  if (config_.hidden) return true;
  // Resized meanwhile, or nothing kept: draw afresh.
#ifdef __EMSCRIPTEN__
  return w.held_size == drawable();
#endif
  if (!w.held_fbo || w.held_size != drawable()) return false;
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, w.held_fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, w.held_size.x, w.held_size.y, 0, 0, w.held_size.x, w.held_size.y, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // A copy that cannot be shown (its context gone): the frame is drawn afresh, never black.
  if (glGetError() == GL_NO_ERROR) return true;
  w.held_size = {0, 0};
  return false;
}

bool Session::poll_events() {
  fit_canvas();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) closed_ = true;
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) exposed_ = true;
      if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) display_changed_ = true;
    }
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
      engine_.app().toggle_fullscreen();
      continue;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->window, &w, &h);
    input_->handle(e, {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))});
  }
  return !closed_;
}

// The window follows what the game asks for: the player's setting or F11.
void Session::follow_fullscreen() {
  const bool full = (SDL_GetWindowFlags(window_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (full != engine_.app().fullscreen())
    SDL_SetWindowFullscreen(window_->window, engine_.app().fullscreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

int Session::refresh_rate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_->window);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

WindowState Session::window_state() const {
  const Uint32 flags = SDL_GetWindowFlags(window_->window);
  return {.hidden = (flags & SDL_WINDOW_HIDDEN) != 0,
          .minimised = (flags & SDL_WINDOW_MINIMIZED) != 0,
          .focused = focused_,
          .paused = engine_.clock().scale() == 0.0f,
          .exposed = exposed_};
}

int Session::play(std::optional<int> frames) {
  FramePacer pacer(frame_period(refresh_rate()));
  frame_budget_ = pacer.period();
  engine_.log().write(paced_by_swap_ ? "frames: paced by vsync"
                                     : "frames: paced to " + std::to_string(std::lround(1.0 / pacer.period())) +
                                           " a second (display refresh " + std::to_string(refresh_rate()) + " Hz)");
  VsyncCheck vsync(pacer.period());
  double last = seconds_now();
  pacer.restart(last);
  for (int drawn = 0; poll_events() && !engine_.app().quit_requested() && (!frames || drawn < *frames);) {
    if (wait_for_events(window_state())) {
      // Nothing to show: sleep until the window or the player does something.
      SDL_WaitEvent(nullptr);
      last = seconds_now();
      pacer.restart(last);
      continue;
    }
    exposed_ = false;
    if (!config_.hidden) follow_fullscreen();
    if (std::exchange(display_changed_, false)) {
      pacer.set_period(frame_period(refresh_rate()));
      frame_budget_ = pacer.period();
    }
    const double now = seconds_now();
    const double dt = std::min(now - last, kLongestFrame);
    last = now;
    engine_.frame(dt);
    ++drawn;
    if (paced_by_swap_ && !vsync.holds(seconds_now() - now)) {
      paced_by_swap_ = false;
      engine_.log().write("frames: vsync does not hold them back here; paced to " +
                          std::to_string(std::lround(1.0 / pacer.period())) + " a second");
      pacer.restart(seconds_now());
    }
    // Without vsync (Xvfb, some drivers) nothing else holds the loop back.
    if (!paced_by_swap_) {
      const double rest = pacer.rest_after(seconds_now());
      if (rest > 0.0) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
    }
  }
  return 0;
}

void Session::linger(double seconds) {
  constexpr Uint32 kFrameMs = 16;
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000.0);
  while (SDL_GetTicks64() < end && poll_events()) {
    engine_.frame(kFrameMs / 1000.0);
    SDL_Delay(kFrameMs);
  }
}

FrameReport Session::measure(int frames, double seconds) {
  std::vector<double> game, floor, view, rest;
  std::vector<float> scales;
  for (int i = 0; i < frames && poll_events() && !engine_.app().quit_requested(); ++i) {
    scales.push_back(renderer_->view_scale().scale());
    double start = seconds_now();
    engine_.frame(seconds);
    glFinish();  // the picture is done, not just queued
    game.push_back(1000.0 * (seconds_now() - start));
    if (last_draw_.view_seconds >= 0.0) {
      view.push_back(1000.0 * last_draw_.view_seconds);
      rest.push_back(1000.0 * (last_draw_.seconds - last_draw_.view_seconds));
    }
    last_draw_ = {};
    // The floor frame right after, so both see the machine as it is at that moment.
    start = seconds_now();
    glBindFramebuffer(GL_FRAMEBUFFER, window_->fbo);
    renderer_->draw_floor(drawable());
    glFinish();
    floor.push_back(1000.0 * (seconds_now() - start));
  }
  FrameReport r;
  r.game = summarize(std::move(game));
  r.floor = summarize(std::move(floor));
  r.view = summarize(std::move(view));
  r.rest = summarize(std::move(rest));
  if (!scales.empty()) {
    std::sort(scales.begin(), scales.end());
    r.scale_median = scales[scales.size() / 2];
    r.scale_lowest = scales.front();
  }
  return r;
}

std::vector<Coverage> Session::coverage(const std::vector<std::string>& names) {
  if (!config_.hidden) return {};
  fit_canvas();
  glBindFramebuffer(GL_FRAMEBUFFER, window_->fbo);
  return renderer_->coverage(engine_, drawable(), names);
}

bool Session::write_png(const std::string& path, std::string& why) const {
  if (!config_.hidden) return why = "only a hidden session keeps its last frame", false;
  Pixels image{config_.size.x, config_.size.y, {}};
  const std::size_t row = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> bottom_up(row * static_cast<std::size_t>(image.height));
  glBindFramebuffer(GL_FRAMEBUFFER, window_->fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  // GL's rows start at the bottom; a PNG's at the top.
  image.rgba.resize(bottom_up.size());
  for (int y = 0; y < image.height; ++y)
    std::copy_n(&bottom_up[row * static_cast<std::size_t>(image.height - 1 - y)], row,
                &image.rgba[row * static_cast<std::size_t>(y)]);
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  if (!desk::write_png(path, image)) return why = "cannot write " + path, false;
  return true;
}

}  // namespace desk
