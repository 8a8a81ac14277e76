// The browser page's program: the desktop session (SDL2's browser backend gives the
// canvas, input, WebGL 2 and audio) driven by the page's animation frames, its save
// in the browser's storage, and the console behind window.ringbots.command.

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <memory>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/console.h"
#include "desktop/frame_stats.h"
#include "desktop/renderer.h"
#include "desktop/session.h"
#include "engine/engine.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "engine/ui/widgets.h"
#include "game/assets/sound/clips.h"
#include "game/assets/sound/wav.h"
#include "game/game.h"
#include "game/rounds.h"
#include "web/browser_store.h"

namespace {

// Clips are made in the page rather than downloaded: the same synthesizer as the
// desktop build's, writing into the page's in-memory files.
constexpr const char* kAudioFolder = "/audio";
// espeak-ng's readings of the announcer's lines, packed with the page at build time.
constexpr const char* kSpeechFolder = "/speech";
// Frame figures kept for window.ringbots.frameStats(); older ones are dropped.
constexpr std::size_t kMaxTimedFrames = 36000;
// The first frames are drawn under the page's loading cover (all but opaque, so the
// browser composes them too): the browser's GPU side makes its programs and pipelines
// for what they draw, hundreds of milliseconds on a software GPU, before the menu shows.
constexpr int kCoveredFirstFrames = 4;

// Making every clip takes about a second of synthesis: a Web Worker makes them
// (web/page/clip_worker.js) while the menu is up, and the page writes each into the
// audio folder as it comes. Without a worker they are made here, one a frame, while
// the menu (which plays none) is up. Anything that could lead to a fight sooner
// (another scene, a console line that does more than look) makes the missing ones at
// once.
class ClipMaker {
 public:
  /// Hands every clip to the page's worker; false when the page has none.
  bool ask_worker() {
    namespace snd = game::sound;
    std::filesystem::create_directories(kAudioFolder);
    for (std::size_t i = 0; i < std::size(snd::kClips); ++i) {
      const snd::ClipInfo& clip = snd::kClips[i];
      const std::string file = snd::file_name(clip);
      const int asked = EM_ASM_INT({ return Module.ringbotsClips ? Module.ringbotsClips.ask($0, UTF8ToString($1), $2) : 0; },
                                   static_cast<int>(i), file.c_str(), clip.kind == snd::ClipKind::Voice ? 1 : 0);
      if (!asked) return false;
    }
    worker_ = true;
    return true;
  }
  bool done() {
    namespace snd = game::sound;
    while (next_ < std::size(snd::kClips) && made(snd::kClips[next_])) ++next_;
    return next_ == std::size(snd::kClips);
  }
  /// One clip here, unless the worker is on it.
  void make_next() {
    if (!worker_ && !done()) make(game::sound::kClips[next_]);
  }
  void make_all() {
    while (!done()) make(game::sound::kClips[next_]);
  }

 private:
  static bool made(const game::sound::ClipInfo& clip) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::path(kAudioFolder) / game::sound::file_name(clip), ec);
  }
  static void make(const game::sound::ClipInfo& clip) {
    namespace snd = game::sound;
    std::filesystem::create_directories(kAudioFolder);
    std::optional<snd::Recording> speech;
    if (clip.kind == snd::ClipKind::Voice) speech = snd::read_wav(std::filesystem::path(kSpeechFolder) / snd::file_name(clip));
    snd::write_wav(std::filesystem::path(kAudioFolder) / snd::file_name(clip),
                   snd::render_clip(clip.id, speech ? &*speech : nullptr));
  }

  std::size_t next_ = 0;  // the clips before it are made
  bool worker_ = false;
};

struct Page {
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<desk::Session> session;
  std::unique_ptr<app::Console> console;
  double last_ms = 0.0;
  double first_frame_ms = 0.0;  // the first frame shown, since the page started loading
  int covered_frames = 0;       // of kCoveredFirstFrames drawn under the loading cover
  std::vector<double> interval_ms, work_ms;
  int held_frames = 0;  // frames a hit-stop held the picture in
  std::string answer;
  ClipMaker clips;
  // Covered (an upright phone, a hidden tab): the fight is paused by one more frame,
  // then nothing runs or draws until the cover lifts.
  bool covered = false;
  bool cover_frame_run = false;
  // What the page was last told, so it hears only of changes.
  int told_awake = -1, told_fullscreen = -1;
};

Page* page = nullptr;

void keep(std::vector<double>& v, double ms) {
  if (v.size() >= kMaxTimedFrames) v.erase(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(kMaxTimedFrames / 2));
  v.push_back(ms);
}

// Fights, entrances and replays keep the screen awake; menus let it sleep.
bool wants_awake(int scene) { return scene >= game::scene_no::kEntrance && scene <= game::scene_no::kLastFight; }

void tell_page() {
  eng::Engine& engine = *page->engine;
  const int awake = wants_awake(engine.active_scene_number()) ? 1 : 0;
  const int fullscreen = engine.app().fullscreen() ? 1 : 0;
  if (awake == page->told_awake && fullscreen == page->told_fullscreen) return;
  page->told_awake = awake;
  page->told_fullscreen = fullscreen;
  EM_ASM({ Module.ringbotsState && Module.ringbotsState($0, $1); }, awake, fullscreen);
}

void frame() {
  if (!page || !page->session) return;
  if (page->covered) {
    if (page->cover_frame_run) return;
    page->cover_frame_run = true;
  }
  const double now = emscripten_get_now();
  const double dt = page->last_ms > 0.0 ? std::min((now - page->last_ms) / 1000.0, desk::Session::kLongestFrame)
                                        : 1.0 / 60.0;
  const double interval_ms = page->last_ms > 0.0 ? now - page->last_ms : -1.0;
  if (interval_ms >= 0.0) keep(page->interval_ms, interval_ms);
  page->last_ms = now;
  if (page->first_frame_ms > 0.0) {
    if (page->engine->active_scene_number() == 0)
      page->clips.make_next();
    else
      page->clips.make_all();
  }
  // The work of a frame: its events, the game and the drawing calls (not the clips).
  const double work_start = emscripten_get_now();
  page->session->poll_events();
  page->engine->frame(dt);
  const double work_ms = emscripten_get_now() - work_start;
  keep(page->work_ms, work_ms);
  // The page cannot wait for its GPU: its own work and the frames' pace size the 3D view.
  if (interval_ms >= 0.0) page->session->frame_timed(work_ms / 1000.0, interval_ms / 1000.0);
  if (page->engine->clock().picture_held()) ++page->held_frames;
  if (page->first_frame_ms == 0.0 && ++page->covered_frames == kCoveredFirstFrames) {
    page->first_frame_ms = emscripten_get_now();
    page->interval_ms.clear();  // the frames under the cover are no one's to see
    page->work_ms.clear();
    EM_ASM({ Module.ringbotsFirstFrame && Module.ringbotsFirstFrame(); });
  }
  web::BrowserStore::flush_if_written();
  tell_page();
  if (page->engine->app().quit_requested()) {
    emscripten_cancel_main_loop();
    EM_ASM({ Module.ringbotsEnded && Module.ringbotsEnded(); });
  }
}

// A console line that only looks (a test reading the menu's state) leads to no fight:
// the clips go on being made off the frame rather than all at once, in one long stall.
bool only_reads(std::string_view line) {
  static constexpr std::string_view kLooks[] = {"get",  "shown", "text",    "pos",  "state", "param",
                                                "log",  "help",  "objects", "hash", "rect",  "focus"};
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return true;
  line.remove_prefix(start);
  const std::string_view word = line.substr(0, line.find_first_of(" \t"));
  return std::find(std::begin(kLooks), std::end(kLooks), word) != std::end(kLooks);
}

std::string stats_json() {
  const desk::FrameStats interval = desk::summarize(page ? page->interval_ms : std::vector<double>{});
  const desk::FrameStats work = desk::summarize(page ? page->work_ms : std::vector<double>{});
  double longest = 0.0;
  if (page && !page->interval_ms.empty()) longest = *std::max_element(page->interval_ms.begin(), page->interval_ms.end());
  char text[360];
  std::snprintf(text, sizeof text,
                "{\"frames\":%d,\"interval_median_ms\":%.3f,\"interval_p99_ms\":%.3f,\"interval_max_ms\":%.3f,"
                "\"fps\":%.2f,\"work_median_ms\":%.3f,\"work_p99_ms\":%.3f,\"first_frame_ms\":%.1f,\"held_frames\":%d,"
                "\"view_scale\":%.2f}",
                interval.frames, interval.median_ms, interval.p99_ms, longest, interval.fps, work.median_ms, work.p99_ms,
                page ? page->first_frame_ms : 0.0, page ? page->held_frames : 0,
                page && page->session ? page->session->renderer().view_scale().scale() : 0.0f);
  return text;
}

}  // namespace

extern "C" {

/// Called by the page once the save folder has been read from IndexedDB; `why` says
/// what went wrong when it could not be.
EMSCRIPTEN_KEEPALIVE void ringbots_store_ready(int ok, const char* why) {
  if (!page || page->engine) return;
  eng::EngineConfig config;
  // Debug lines go to the developer console's debug level; warnings reach stderr
  // (the console's warnings) and the screen.
  config.echo_log = false;
  config.audio_folder = kAudioFolder;
  const std::string problem = why ? why : "";
  config.open_prefs = [ok, problem](eng::Log& log) -> std::unique_ptr<eng::PrefStore> {
    if (!ok) {
      log.warn("prefs: the browser's storage cannot be used (" + problem + "); started from defaults, playing on without saving",
               "This browser keeps no save here: playing on without saving");
      return eng::make_memory_store();
    }
    auto store = std::make_unique<web::BrowserStore>(eng::open_sqlite_store(web::kSavePath, log));
    // Opening may have moved a broken save aside: that is a change to keep too.
    web::BrowserStore::note_written();
    return store;
  };
  page->engine = std::make_unique<eng::Engine>(std::move(config));
  page->engine->log().echo = [](const std::string& line) { EM_ASM({ console.debug(UTF8ToString($0)); }, line.c_str()); };
  // The system's wish for less motion is the game's until the player chooses.
  page->engine->app().prefers_reduced_motion =
      EM_ASM_INT({ return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0; }) != 0;
  game::install(*page->engine);
  std::string error;
  page->session = desk::Session::open(*page->engine, {.scale_follows_time = true}, error);
  if (!page->session) {
    std::fprintf(stderr, "error: %s\n", error.c_str());
    EM_ASM({ Module.ringbotsFailed && Module.ringbotsFailed(UTF8ToString($0)); }, error.c_str());
    return;
  }
  page->console = std::make_unique<app::Console>(*page->engine);
  page->clips.ask_worker();
  page->engine->load_now(0);
}

/// One console line, answered as the headless console answers it.
EMSCRIPTEN_KEEPALIVE const char* ringbots_command(const char* line) {
  if (!page || !page->console) return "error: the game has not started yet";
  if (!only_reads(line ? line : "")) page->clips.make_all();
  page->answer = page->console->run(line ? line : "");
  web::BrowserStore::flush_if_written();
  return page->answer.c_str();
}

/// The page's frame figures as JSON: intervals between frames, the work of one frame
/// (game and drawing calls), when the first frame was drawn, and the frames a hit-stop held.
EMSCRIPTEN_KEEPALIVE const char* ringbots_frame_stats() {
  static std::string text;
  text = stats_json();
  return text.c_str();
}

/// Every live button of the scene, one a line: "NAME KEY x0 y0 x1 y1 X0 Y0 X1 Y1" in the
/// canvas's reference pixels (KEY is its key hint, or "-"), so a test can tap them where
/// they are. The first rectangle is where a press reaches it (grown for a finger, its
/// line included), the second the button as drawn.
EMSCRIPTEN_KEEPALIVE const char* ringbots_buttons() {
  static std::string text;
  text.clear();
  const eng::Scene* scene = page && page->engine ? page->engine->scene() : nullptr;
  if (!scene) return "";
  for (const auto& object : scene->objects()) {
    const auto* button = object->get<eng::Button>();
    if (!button || !object->active() || !button->enabled) continue;
    eng::Rect r = eng::touch_area(*button, page->engine->router().touch_target());
    if (button->tap_label && button->tap_label->live()) {
      r.min = glm::min(r.min, button->tap_label->rect().min);
      r.max = glm::max(r.max, button->tap_label->rect().max);
    }
    const eng::Rect drawn = button->rect();
    char line[128];
    std::snprintf(line, sizeof line, " %.0f %.0f %.0f %.0f %.0f %.0f %.0f %.0f\n", r.min.x, r.min.y, r.max.x, r.max.y,
                  drawn.min.x, drawn.min.y, drawn.max.x, drawn.max.y);
    text += object->name() + "\t" + (button->key_hint.empty() ? "-" : button->key_hint) + "\t" + line;
  }
  return text.c_str();
}

/// The live button a finger at `x`, `y` (the canvas's reference pixels) would press,
/// as the router picks it (grown touch areas, the nearest centre among them); "" for none.
EMSCRIPTEN_KEEPALIVE const char* ringbots_reaches(double x, double y) {
  const eng::Scene* scene = page && page->engine ? page->engine->scene() : nullptr;
  if (!scene) return "";
  const glm::vec2 point{static_cast<float>(x), static_cast<float>(y)};
  const eng::Button* button = eng::hit_test(*scene, point, page->engine->router().touch_target());
  return button ? button->object().name().c_str() : "";
}

/// A warning from the page (the browser did not keep the save): in the log, on stderr
/// and on screen, as the game's own warnings are.
EMSCRIPTEN_KEEPALIVE void ringbots_warn(const char* line, const char* on_screen) {
  if (page && page->engine) page->engine->log().warn(line ? line : "", on_screen ? on_screen : "");
}

/// The page covers the game (a phone held upright, a hidden tab) or uncovers it.
/// Covering pauses a fight as losing focus does, then stops running and drawing.
EMSCRIPTEN_KEEPALIVE void ringbots_set_covered(int covered) {
  if (!page || !page->engine || page->covered == (covered != 0)) return;
  page->covered = covered != 0;
  page->cover_frame_run = false;
  eng::Engine& engine = *page->engine;
  if (page->covered)
    engine.post([&engine] { engine.router().focus_lost(); });
  else
    page->last_ms = 0.0;  // the covered time is no frame's interval
}

/// The phone's back gesture: in a fight it opens the pause panel and keeps the page
/// (answers 1); anywhere else it is the browser's (answers 0).
EMSCRIPTEN_KEEPALIVE int ringbots_back() {
  if (!page || !page->engine) return 0;
  eng::Engine& engine = *page->engine;
  const int scene = engine.active_scene_number();
  if (scene < game::scene_no::kFirstFight || scene > game::scene_no::kLastFight) return 0;
  if (engine.router().fight_screen()) engine.post([&engine] { engine.router().focus_lost(); });
  return 1;
}

/// The browser left fullscreen by itself (Esc, its own controls): the setting follows.
EMSCRIPTEN_KEEPALIVE void ringbots_fullscreen_left() {
  if (!page || !page->engine || !page->engine->app().fullscreen()) return;
  page->engine->app().toggle_fullscreen();
  page->told_fullscreen = 0;
}

/// The browser gave the WebGL context back after losing it: the picture's resources
/// are made again. 0 when they cannot be (the page then offers a reload).
EMSCRIPTEN_KEEPALIVE int ringbots_context_restored() {
  if (!page || !page->session) return 0;
  std::string why;
  if (page->session->rebuild_renderer(why)) return 1;
  page->engine->log().write("render: the picture could not be made again (" + why + ")");
  return 0;
}

/// A touch screen first: fingers reach buttons `min_size` reference pixels wide and
/// high (0: a mouse first), key badges wait for the first key, and texts grow towards
/// `least_text` reference pixels where their widgets hold them.
EMSCRIPTEN_KEEPALIVE void ringbots_set_touch_first(double min_size, double least_text) {
  if (!page || !page->engine) return;
  page->engine->router().set_touch_first(static_cast<float>(min_size));
  page->engine->app().least_text_size = static_cast<float>(least_text);
}

/// The texts of the last frame, one a line: "SIZE\tTEXT" with SIZE in the canvas's
/// reference pixels as drawn (grown or shrunk to its box), lines of a text joined by spaces.
EMSCRIPTEN_KEEPALIVE const char* ringbots_texts() {
  static std::string text;
  text.clear();
  if (!page || !page->session) return "";
  for (const auto& t : page->session->renderer().widgets().drawn_texts()) {
    std::string words = t.text;
    std::replace(words.begin(), words.end(), '\n', ' ');
    std::replace(words.begin(), words.end(), '\t', ' ');
    char size[32];
    std::snprintf(size, sizeof size, "%.1f\t", t.size);
    text += size + words + "\n";
  }
  return text.c_str();
}

/// The latest warning put on screen, empty before the first.
EMSCRIPTEN_KEEPALIVE const char* ringbots_notice() {
  return page && page->engine ? page->engine->log().notice().text.c_str() : "";
}

EMSCRIPTEN_KEEPALIVE void ringbots_frame_stats_reset() {
  if (!page) return;
  page->interval_ms.clear();
  page->work_ms.clear();
  page->held_frames = 0;
}

}  // extern "C"

int main() {
  page = new Page;

  // The save folder lives in IndexedDB; the game starts once it has been read.
  EM_ASM(
      {
        const folder = UTF8ToString($0);
        Module.ringbotsStore = {};
        const ready = (ok, why) => Module.ccall('ringbots_store_ready', null, [ 'number', 'string' ], [ ok, why ]);
        // IDBFS stops the whole program when there is no IndexedDB: ask first.
        if (typeof indexedDB === 'undefined' || !indexedDB) return ready(0, 'this browser offers no IndexedDB');
        try {
          FS.mkdir(folder);
          FS.mount(IDBFS, {}, folder);
          FS.syncfs(true, (err) => ready(err ? 0 : 1, err ? String(err) : String()));
        } catch (e) {
          ready(0, String(e));
        }
      },
      web::kSaveFolder);
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}
