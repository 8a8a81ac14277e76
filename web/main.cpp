// The browser page's program: the desktop session (SDL2's browser backend gives the
// canvas, input, WebGL 2 and audio) driven by the page's animation frames, its save
// in the browser's storage, and the console behind window.ringbots.command.

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "app/console.h"
#include "desktop/frame_stats.h"
#include "desktop/session.h"
#include "engine/engine.h"
#include "engine/prefs/pref_store.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/widgets.h"
#include "game/assets/sound/clips.h"
#include "game/assets/sound/wav.h"
#include "game/game.h"
#include "web/browser_store.h"

namespace {

// Clips are made in the page rather than downloaded: the same synthesizer as the
// desktop build's, writing into the page's in-memory files.
constexpr const char* kAudioFolder = "/audio";
// espeak-ng's readings of the announcer's lines, packed with the page at build time.
constexpr const char* kSpeechFolder = "/speech";
// Frame figures kept for window.ringbots.frameStats(); older ones are dropped.
constexpr std::size_t kMaxTimedFrames = 36000;

// Making every clip takes about a second: the menu shows first and the clips follow,
// one a frame, while the menu (which plays none) is up. Anything that could lead to a
// fight sooner (another scene, a console line) makes the rest at once.
class ClipMaker {
 public:
  bool done() const { return next_ == std::size(game::sound::kClips); }
  void make_next() {
    namespace snd = game::sound;
    if (done()) return;
    if (next_ == 0) std::filesystem::create_directories(kAudioFolder);
    const snd::ClipInfo& clip = snd::kClips[next_++];
    std::optional<snd::Recording> speech;
    if (clip.kind == snd::ClipKind::Voice) speech = snd::read_wav(std::filesystem::path(kSpeechFolder) / snd::file_name(clip));
    snd::write_wav(std::filesystem::path(kAudioFolder) / snd::file_name(clip),
                   snd::render_clip(clip.id, speech ? &*speech : nullptr));
  }
  void make_all() {
    while (!done()) make_next();
  }

 private:
  std::size_t next_ = 0;
};

struct Page {
  std::unique_ptr<eng::Engine> engine;
  std::unique_ptr<desk::Session> session;
  std::unique_ptr<app::Console> console;
  double last_ms = 0.0;
  double first_frame_ms = 0.0;  // since the page started loading
  std::vector<double> interval_ms, work_ms;
  std::string answer;
  ClipMaker clips;
};

Page* page = nullptr;

void keep(std::vector<double>& v, double ms) {
  if (v.size() >= kMaxTimedFrames) v.erase(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(kMaxTimedFrames / 2));
  v.push_back(ms);
}

void frame() {
  if (!page || !page->session) return;
  const double now = emscripten_get_now();
  const double dt = page->last_ms > 0.0 ? std::min((now - page->last_ms) / 1000.0, desk::Session::kLongestFrame)
                                        : 1.0 / 60.0;
  if (page->last_ms > 0.0) keep(page->interval_ms, now - page->last_ms);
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
  keep(page->work_ms, emscripten_get_now() - work_start);
  if (page->first_frame_ms == 0.0) {
    page->first_frame_ms = emscripten_get_now();
    EM_ASM({ Module.ringbotsFirstFrame && Module.ringbotsFirstFrame(); });
  }
  web::BrowserStore::flush_if_written();
  if (page->engine->app().quit_requested()) {
    emscripten_cancel_main_loop();
    EM_ASM({ Module.ringbotsEnded && Module.ringbotsEnded(); });
  }
}

std::string stats_json() {
  const desk::FrameStats interval = desk::summarize(page ? page->interval_ms : std::vector<double>{});
  const desk::FrameStats work = desk::summarize(page ? page->work_ms : std::vector<double>{});
  char text[256];
  std::snprintf(text, sizeof text,
                "{\"frames\":%d,\"interval_median_ms\":%.3f,\"interval_p99_ms\":%.3f,\"fps\":%.2f,"
                "\"work_median_ms\":%.3f,\"work_p99_ms\":%.3f,\"first_frame_ms\":%.1f}",
                interval.frames, interval.median_ms, interval.p99_ms, interval.fps, work.median_ms, work.p99_ms,
                page ? page->first_frame_ms : 0.0);
  return text;
}

}  // namespace

extern "C" {

/// Called by the page once the save folder has been read from IndexedDB; `why` says
/// what went wrong when it could not be.
EMSCRIPTEN_KEEPALIVE void ringbots_store_ready(int ok, const char* why) {
  if (!page || page->engine) return;
  eng::EngineConfig config;
  config.echo_log = true;
  config.audio_folder = kAudioFolder;
  const std::string problem = why ? why : "";
  config.open_prefs = [ok, problem](eng::Log& log) -> std::unique_ptr<eng::PrefStore> {
    if (!ok) {
      log.write("prefs: the browser's storage cannot be used (" + problem + "); started from defaults, playing on without saving");
      return eng::make_memory_store();
    }
    auto store = std::make_unique<web::BrowserStore>(eng::open_sqlite_store(web::kSavePath, log));
    // Opening may have moved a broken save aside: that is a change to keep too.
    web::BrowserStore::note_written();
    return store;
  };
  page->engine = std::make_unique<eng::Engine>(std::move(config));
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
  page->engine->load_now(0);
}

/// One console line, answered as the headless console answers it.
EMSCRIPTEN_KEEPALIVE const char* ringbots_command(const char* line) {
  if (!page || !page->console) return "error: the game has not started yet";
  page->clips.make_all();
  page->answer = page->console->run(line ? line : "");
  web::BrowserStore::flush_if_written();
  return page->answer.c_str();
}

/// The page's frame figures as JSON: intervals between frames, the work of one frame
/// (game and drawing calls), and when the first frame was drawn.
EMSCRIPTEN_KEEPALIVE const char* ringbots_frame_stats() {
  static std::string text;
  text = stats_json();
  return text.c_str();
}

/// Every live button of the scene, one a line: "NAME KEY x0 y0 x1 y1" in the canvas's
/// reference pixels (KEY is its key hint, or "-"), so a test can tap them where they are.
EMSCRIPTEN_KEEPALIVE const char* ringbots_buttons() {
  static std::string text;
  text.clear();
  const eng::Scene* scene = page && page->engine ? page->engine->scene() : nullptr;
  if (!scene) return "";
  for (const auto& object : scene->objects()) {
    const auto* button = object->get<eng::Button>();
    if (!button || !object->active() || !button->enabled) continue;
    const eng::Rect r = button->rect();
    char line[64];
    std::snprintf(line, sizeof line, " %.0f %.0f %.0f %.0f\n", r.min.x, r.min.y, r.max.x, r.max.y);
    text += object->name() + "\t" + (button->key_hint.empty() ? "-" : button->key_hint) + "\t" + line;
  }
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void ringbots_frame_stats_reset() {
  if (!page) return;
  page->interval_ms.clear();
  page->work_ms.clear();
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
